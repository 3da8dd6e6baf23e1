#!/bin/bash
# A fuzz replay fails without its seeds: with no folder named, with a folder
# that is missing, with an empty one (or one holding only folders); it runs
# with a folder that holds a seed.
#   replay_needs_seeds_test.sh REPLAY_PROGRAM
set -uo pipefail
replay=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kovra-replay-test-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/only-folders/sub" "$work/one"
printf 'seed' > "$work/one/seed.bin"
status=0

expect_failure() {  # what args...
  local what=$1 out
  shift
  if out=$("$replay" "$@" 2>&1); then
    echo "FAIL: the replay passed $what: $out"
    status=1
  elif ! grep -qi "seed" <<<"$out"; then
    echo "FAIL: the replay failed $what without naming the seeds: $out"
    status=1
  fi
}

expect_failure "with no seed folder"
expect_failure "with a missing seed folder" "$work/missing"
expect_failure "with an empty seed folder" "$work/empty"
expect_failure "with a seed folder of empty folders" "$work/only-folders"
expect_failure "with a good folder and a missing one" "$work/one" "$work/missing"
if ! out=$("$replay" "$work/one" 2>&1); then
  echo "FAIL: the replay failed with a seed: $out"
  status=1
fi
[ $status -eq 0 ] && echo "ok"
exit $status
