#!/bin/bash
# The include checker passes a tree that keeps the folder order and reports
# each kind of crossing in one that does not.
set -uo pipefail
checker=$1
tree=$(mktemp -d); trap 'rm -rf "$tree"' EXIT

# The headers the files below include (the checker finds what an include names).
for header in framework/w_win.h base/paths.h config/c.h listing/listing.h fileops/f.h launch/l.h \
              archive/a.h commands/c.h views/x.h app/main.h platform/include/win16/dos.h \
              platform/include/win16/host.h platform/user/user_internal.h \
              libs/include/archiver/archiver_api.h libs/common/crc.h tests/support/sandbox.h \
              tests/framework/dialog_common.h; do
  mkdir -p "$tree/$(dirname "$header")"
  : > "$tree/$header"
done
mkdir -p "$tree"/{platform/dos,libs/unlha,tests/listing,tests/platform,tests/views,tests/config}
printf '#include "win16/dos.h"\n#include <vector>\n#include "framework/w_win.h"\n#include "base/paths.h"\n#include "config/c.h"\n#include "archiver/archiver_api.h"\n' > "$tree/listing/good.cpp"
printf '#include "listing/listing.h"\n#include "views/x.h"\n#include "fileops/f.h"\n#include "launch/l.h"\n' > "$tree/app/good.cpp"
printf '#include "listing/listing.h"\n#include "fileops/f.h"\n#include "launch/l.h"\n#include "commands/c.h"\n#include "archive/a.h"\n' > "$tree/views/good.cpp"
printf '#include <unistd.h>\n#include "win16/dos.h"\n#include "user/user_internal.h"\n' > "$tree/platform/dos/good.cpp"
printf '#include "common/crc.h"\n#include "archiver/archiver_api.h"\n' > "$tree/libs/unlha/good.cpp"
printf '#include "listing/listing.h"\n#include "config/c.h"\n#include "win16/host.h"\n#include "support/sandbox.h"\n#include <gtest/gtest.h>\n#include <unistd.h>\n' > "$tree/tests/listing/good_test.cpp"
printf '#include "views/x.h"\n#include "framework/dialog_common.h"\n#include "tests/support/sandbox.h"\n' > "$tree/tests/views/good_test.cpp"
printf '#include "platform/user/user_internal.h"\n' > "$tree/tests/platform/internal_test.cpp"

fail() { echo "not caught: $1"; exit 1; }
bash "$checker" "$tree" >/dev/null || fail "nothing: a clean tree was refused"
rm "$tree/tests/platform/internal_test.cpp"
bash "$checker" "$tree" --layer-internals >/dev/null || fail "nothing: a clean tree was refused with the layer-internals rule"

check_caught() {  # file text description [checker options]
  printf '%s\n' "$2" > "$tree/$1"
  out=$(bash "$checker" "$tree" "${@:4}") && fail "$3"
  grep -q "$1" <<<"$out" || fail "$3 (wrong file reported)"
  rm -f "$tree/$1"
}
# The program and the host.
check_caught listing/host.cpp    '#include <unistd.h>'                 "a program file including a host header"
check_caught listing/hostcfg.cpp '#include "win16/host.h"'             "a program file including the layer's host interface"
check_caught listing/inner.cpp   '#include "user/user_internal.h"'     "a program file including a layer internal header"
check_caught listing/none.cpp    '#include "nowhere/x.h"'              "a program file including a header that is not there"
# A program folder including one above it.
check_caught framework/up.cpp    '#include "base/paths.h"'             "framework including base"
check_caught base/up.cpp         '#include "config/c.h"'               "base including config"
check_caught config/up.cpp       '#include "listing/listing.h"'        "config including listing"
check_caught listing/up.cpp      '#include "app/main.h"'               "listing including app"
check_caught commands/up.cpp     '#include "views/x.h"'                "commands including views"
check_caught base/arc.cpp        '#include "archiver/archiver_api.h"'  "base including the archiver interface"
# Folders of one tier never include each other, so no cycle between them.
check_caught fileops/side.cpp    '#include "launch/l.h"'               "fileops including launch"
check_caught launch/side.cpp     '#include "fileops/f.h"'              "launch including fileops"
check_caught commands/side.cpp   '#include "fileops/f.h"'              "commands including fileops"
# The layer and the libraries.
check_caught platform/dos/p.cpp  '#include "listing/listing.h"'        "the layer including a program header"
check_caught libs/unlha/l.cpp    '#include "archive/a.h"'              "a library including a program header"
# Tests.
check_caught tests/config/up_test.cpp '#include "listing/listing.h"'   "a test including a folder above the one it tests"
check_caught tests/config/lib_test.cpp '#include "common/crc.h"'       "a program test including a library's internals"
check_caught tests/views/inner_test.cpp '#include "platform/user/user_internal.h"' \
  "a test including a layer internal header" --layer-internals
check_caught tests/platform/inner_test.cpp '#include "user/user_internal.h"' \
  "a test of the layer including its internal header" --layer-internals
echo "include checker: ok"
