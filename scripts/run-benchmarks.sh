#!/bin/bash
# Runs every benchmark of a build tree (or the ones named) and prints its ratios.
set -uo pipefail
tree=$1; shift
status=0
# The benchmarks draw into memory unless one asks for a screen itself.
export KOVRA_DISPLAY=${KOVRA_DISPLAY:-headless}
for b in "$tree"/bench/*_bench; do
  name=$(basename "$b")
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  echo "== $name"
  "$b" || status=1
done
exit $status
