#!/bin/bash
# Regenerates docs/screenshots/: one PNG per shared dialog, each opened by the
# dialog preview with its real class and sample values on the headless
# display.
#   scripts/screenshots.sh [BUILD_TREE]     (default: build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/dev}
[ -d "$tree" ] || { echo "screenshots: no build tree $tree (configure and build it first)" >&2; exit 1; }
cmake --build "$tree" --target dialog-preview
preview=$tree/tools/dialog-preview/dialog-preview
out=docs/screenshots
mkdir -p "$out"
status=0
for name in $("$preview" --list); do
  if KOVRA_DISPLAY=headless "$preview" "$name" --png "$PWD/$out/$name.png"; then
    echo "screenshots: $out/$name.png"
  else
    echo "screenshots: $name failed" >&2
    status=1
  fi
done
exit $status
