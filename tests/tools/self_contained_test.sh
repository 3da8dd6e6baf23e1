#!/bin/bash
# The tests read nothing from outside the repository: no build file or
# source names a folder beside the tree (such as ../shared), and every
# archive fixture a test names by a literal path is in tests/fixtures/archives.
#   self_contained_test.sh TREE
set -uo pipefail
cd "$1" || exit 2
status=0
outside=$(grep -rnE '(CMAKE_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR|PROJECT_SOURCE_DIR|KOVRA_SOURCE_DIR)[}"]*/\.\./|"\.\./\.\./shared|/\.\./shared' \
            --include=CMakeLists.txt --include='*.cmake' --include='*.cpp' --include='*.h' --include='*.sh' \
            CMakeLists.txt cmake tests libs platform framework base config listing fileops archive launch commands \
            views app tools bench scripts 2>/dev/null | grep -v '^tests/tools/self_contained_test.sh:')
if [ -n "$outside" ]; then
  echo "names a folder outside the repository:"
  echo "$outside"
  status=1
fi
# Literal fixture paths in the tests ("lzh/...", "zip/...", "arj/...", "ish/...").
while IFS= read -r path; do
  [ -f "tests/fixtures/archives/$path" ] || { echo "missing fixture: $path"; status=1; }
done < <(grep -rhoE '"(lzh|zip|arj|ish)/[^"*]+\.(lzh|zip|arj|ish|exe|json|txt|i0[0-9])"' tests --include='*.cpp' --include='*.h' |
         tr -d '"' | sort -u)
[ $status -eq 0 ] && echo "ok"
exit $status
