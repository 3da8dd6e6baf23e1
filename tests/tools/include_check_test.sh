#!/bin/bash
# The include checker passes a tree that keeps the dependency order and
# reports each kind of crossing in one that does not.
set -uo pipefail
checker=$1
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/dos,listing,framework,app,libs/unlha}

printf '#include "win16/dos.h"\n#include <vector>\n#include "framework/w_win.h"\n' > "$tree/listing/good.cpp"
printf '#include "listing/paths.h"\n#include "views/x.h"\n' > "$tree/app/good.cpp"
printf '#include <unistd.h>\n#include "win16/dos.h"\n' > "$tree/platform/dos/good.cpp"
bash "$checker" "$tree" >/dev/null || { echo "a clean tree was refused"; exit 1; }

fail() { echo "not caught: $1"; exit 1; }
check_caught() {  # file text description
  printf '%s\n' "$2" > "$tree/$1"
  out=$(bash "$checker" "$tree") && fail "$3"
  grep -q "$1" <<<"$out" || fail "$3 (wrong file reported)"
  rm -f "$tree/$1"
}
check_caught listing/host.cpp    '#include <unistd.h>'        "a program file including a host header"
check_caught listing/hostcfg.cpp '#include "win16/host.h"'    "a program file including the layer's host interface"
check_caught framework/up.cpp    '#include "listing/paths.h"' "framework including a higher folder"
check_caught listing/up.cpp      '#include "app/main.h"'      "listing including app"
check_caught platform/dos/p.cpp  '#include "listing/paths.h"' "the layer including a program header"
check_caught libs/unlha/l.cpp    '#include "archive/x.h"'     "a library including a program header"
echo "include checker: ok"
