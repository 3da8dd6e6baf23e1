#!/bin/bash
# Builds and runs every test twice: a plain debug build, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer; then builds
# the release tree and runs every fuzz target for a bounded time.
# The last line is the summary "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0

run_preset() {  # preset
  local preset=$1 log
  log=$(mktemp)
  echo "== $preset: build"
  if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" >"$log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\]' "$log" | tail -60
    echo "== $preset: build failed"
    failed=$((failed + 1))
    rm -f "$log"
    return
  fi
  echo "== $preset: test"
  ctest --preset "$preset" 2>&1 | tee "$log" | grep -E '\*\*\*Failed|\*\*\*Timeout|\*\*\*Exception|tests passed|tests failed out of|^[[:space:]]+[0-9]+ - ' || true
  local line total nfail
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    echo "== $preset: ctest printed no summary"
    failed=$((failed + 1))
  else
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    nfail=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - nfail))
    failed=$((failed + nfail))
  fi
  rm -f "$log"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# libFuzzer: every fuzz target for a bounded time, in parallel; each counts
# as one test.
run_fuzzers() {
  local seconds=${KOVRA_FUZZ_SECONDS:-20} log dir pids=() names=() logs=()
  log=$(mktemp)
  echo "== fuzz: build"
  if ! cmake --preset fuzz >"$log" 2>&1 || ! cmake --build --preset fuzz >"$log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\]' "$log" | tail -40
    echo "== fuzz: build failed"
    failed=$((failed + 1)); rm -f "$log"; return
  fi
  rm -f "$log"
  echo "== fuzz: run ${seconds}s each"
  for f in build/fuzz/fuzz/*_fuzz; do
    [ -x "$f" ] || continue
    dir=$(mktemp -d)
    local seeds=""
    [ -f "$f.seeds" ] && seeds=$(cat "$f.seeds")
    [ -d "$seeds" ] || seeds=""
    "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$dir/" "$dir" $seeds >"$dir.log" 2>&1 &
    pids+=($!); names+=("$(basename "$f")"); logs+=("$dir")
  done
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      passed=$((passed + 1))
    else
      echo "== fuzz: ${names[$i]} found a failure:"
      tail -30 "${logs[$i]}.log"
      ls "${logs[$i]}" | grep -E '^(crash|leak|timeout|oom)-' | sed 's/^/   artifact: /'
      failed=$((failed + 1))
    fi
    rm -rf "${logs[$i]}" "${logs[$i]}.log"
  done
}

# The release build that ./kovra starts and ./kovra bench measures: built,
# with its stricter optimiser warnings, and counted as one test.
build_release() {
  local log
  log=$(mktemp)
  echo "== release: build"
  if cmake --preset release >/dev/null && cmake --build --preset release >"$log" 2>&1; then
    passed=$((passed + 1))
  else
    grep -v '^\[[0-9]*/[0-9]*\]' "$log" | tail -40
    echo "== release: build failed"
    failed=$((failed + 1))
  fi
  rm -f "$log"
}

run_preset dev
run_preset asan
build_release
run_fuzzers

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
