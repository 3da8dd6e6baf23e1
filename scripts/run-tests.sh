#!/bin/bash
# Builds and runs every test twice: a plain debug build, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer; then builds
# the release tree and runs every fuzz target for a bounded time.
# Everything runs with TMPDIR set to a private folder, which must be empty at
# the end: a test that leaves a temporary behind is a failure.
# The last line is the summary "N passed, N failed, N skipped": a skipped or
# disabled test is counted as skipped, never as passed.
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
skipped=0

# The private temporary folder. Others may pass through it (mode 0755), as
# through /tmp, for the tests that work as another user.
private_tmp=$(mktemp -d "${TMPDIR:-/tmp}/kovra-test-run-XXXXXX") || exit 1
chmod 755 "$private_tmp"
trap 'rm -rf "$private_tmp"' EXIT
export TMPDIR=$private_tmp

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
  # One result line per test: "  12/345 Test  #67: name ....   Passed    0.01 sec".
  local results ok skip
  results=$(grep -cE '^[[:space:]]*[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log")
  ok=$(grep -E '^[[:space:]]*[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" | grep -cE '[[:space:]]Passed +[0-9.]+ sec$')
  skip=$(grep -E '^[[:space:]]*[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" | grep -cE '\*\*\*(Skipped|Not Run \(Disabled\))')
  if ! grep -qE '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" || [ "$results" -eq 0 ]; then
    echo "== $preset: ctest printed no summary"
    failed=$((failed + 1))
  else
    passed=$((passed + ok))
    skipped=$((skipped + skip))
    failed=$((failed + results - ok - skip))
    [ "$skip" -gt 0 ] && grep -E '\*\*\*(Skipped|Not Run \(Disabled\))' "$log" | sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .*\*\*\*(.*[^ ]) +[0-9.]+ sec$/   skipped: \1 (\2)/'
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
  local name seeds f
  if [ ! -s build/fuzz/fuzz/targets ]; then
    echo "== fuzz: the build lists no targets"
    failed=$((failed + 1)); return
  fi
  while IFS=$'\t' read -r name seeds; do
    f=build/fuzz/fuzz/$name
    if [ ! -x "$f" ]; then
      echo "== fuzz: $name was not built"
      failed=$((failed + 1))
      continue
    fi
    # A target without its seeds would only fuzz from nothing: a failure.
    if [ -z "$seeds" ] || [ ! -d "$seeds" ] || [ -z "$(find "$seeds" -type f -print -quit)" ]; then
      echo "== fuzz: $name has no seeds (${seeds:-none named})"
      failed=$((failed + 1))
      continue
    fi
    dir=$(mktemp -d)
    "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$dir/" "$dir" "$seeds" >"$dir.log" 2>&1 &
    pids+=($!); names+=("$name"); logs+=("$dir")
  done < build/fuzz/fuzz/targets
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

# Whatever a test, tool or script left in the private temporary folder.
check_temporaries() {
  local left
  left=$(find "$private_tmp" -mindepth 1 -maxdepth 2 | sed "s|^$private_tmp/||" | sort)
  if [ -z "$left" ]; then
    passed=$((passed + 1))
  else
    echo "== tmp: the run left temporaries behind:"
    sed 's/^/   /' <<<"$left" | head -40
    failed=$((failed + 1))
  fi
}

run_preset dev
run_preset asan
build_release
run_fuzzers
check_temporaries

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
