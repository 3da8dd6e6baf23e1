#!/bin/bash
# Fails when a source file includes across the folder order. Each program
# folder includes only itself and the folders listed for it below, the
# layer's public headers ("win16/...", never "win16/host.h") and the C++
# standard library; the layer and libs/ never include a program header.
# Tests, tools and benchmarks are held to the folder they serve: a test of a
# program folder includes that folder and what it may include, the layer's
# public headers and win16/host.h, and tests/support.
#
#   check-includes.sh [TREE] [--layer-internals|--no-layer-internals]
#
# The layer-internals rule (--layer-internals; off until the tests and tools
# that still use them have moved to win16/host.h) also refuses, in tests,
# tools and benchmarks, the layer's internal headers (platform/<part>/...).
set -uo pipefail
tree=""
internals=0
for arg in "$@"; do
  case $arg in
    --layer-internals) internals=1 ;;
    --no-layer-internals) internals=0 ;;
    *) tree=$arg ;;
  esac
done
cd "${tree:-$(dirname "$0")/..}" || exit 2

# The folder order: each program folder and the folders it may include.
declare -A allowed=(
  [framework]=""
  [base]="framework"
  [config]="base framework"
  [listing]="config base framework"
  [fileops]="listing config base framework"
  [launch]="listing config base framework"
  [archive]="fileops listing config base framework"
  [commands]="listing config base framework"
  [views]="archive fileops launch commands listing config base framework"
  [app]="views archive fileops launch commands listing config base framework"
)
program_folders="framework base config listing fileops launch archive commands views app"
# The archiver libraries' public interface (libs/include/archiver/).
archiver_users=" listing fileops launch archive commands views app "

# C++ standard library headers the program may use.
std_headers=" algorithm array atomic bitset cassert cctype cerrno cfloat cinttypes climits cmath
 cstdarg cstddef cstdint cstdio cstdlib cstring ctime cwchar cwctype deque functional initializer_list
 iterator limits list map memory new numeric optional queue set string string_view tuple type_traits
 unordered_map unordered_set utility vector "

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
report() { echo "check-includes: $1"; status=1; }

is_program() { [[ " $program_folders " == *" $1 "* ]]; }
resolved="" kind="" serves=""

# The file a quoted include names, searched as the build's include paths
# find it: beside the including file, then the tree, the tests, the layer's
# public headers, the libraries' interface and the libraries.
resolve() {  # including-file target; sets resolved ("" when none)
  local dir=${1%/*} candidate
  resolved=""
  for candidate in "$dir/$2" "$2" "tests/$2" "platform/include/$2" "libs/include/$2" "libs/$2" "platform/$2"; do
    if [[ -f $candidate ]]; then
      resolved=$candidate
      # "a/../b" and "./b" spelled plainly.
      while [[ $resolved == */../* ]]; do resolved=$(sed -E 's#[^/]+/\.\./##' <<<"$resolved"); done
      resolved=${resolved#./}
      return
    fi
  done
}

# What a resolved header is: host, win16, archiver, internal (the layer's own
# headers), libs, program:<folder>, tests:<folder>, local:<folder>.
kind_of() {  # resolved-path; sets kind
  local p=$1 rest first
  case $p in
    platform/include/win16/host.h) kind=host ;;
    platform/include/win16/*) kind=win16 ;;
    platform/include/*) kind=internal ;;
    libs/include/archiver/*) kind=archiver ;;
    platform/*) kind=internal ;;
    libs/*) kind=libs ;;
    tests/support/*) kind=support ;;
    tests/*/*) rest=${p#tests/}; kind="tests:${rest%%/*}" ;;
    tools/*/*) rest=${p#tools/}; kind="local:tools/${rest%%/*}" ;;
    bench/*) kind="local:bench" ;;
    *)
      first=${p%%/*}
      if is_program "$first"; then kind="program:$first"; else kind=other; fi
      ;;
  esac
}

# May a file of program folder $1 include program folder $2?
may_include() { [[ $1 == "$2" || " ${allowed[$1]} " == *" $2 "* ]]; }

check_program_file() {  # file folder target kind-of-bracket where
  local file=$1 own=$2 target=$3 bracket=$4 where=$5
  if [[ $bracket == '<' ]]; then
    [[ $std_headers == *" $target "* ]] || report "$where (the program never includes a host header)"
    return
  fi
  resolve "$file" "$target"
  [[ -n $resolved ]] || { report "$where (not a program or layer header)"; return; }
  kind_of "$resolved"
  case $kind in
    win16) ;;
    host) report "$where (the program never sees the layer's host interface)" ;;
    archiver) [[ $archiver_users == *" $own "* ]] || report "$where ($own may not include the archiver interface)" ;;
    program:*) may_include "$own" "${kind#program:}" || report "$where ($own may not include ${kind#program:})" ;;
    internal) report "$where (the program never includes the layer's internal headers)" ;;
    *) report "$where (not a program or layer header)" ;;
  esac
}

# The program folder a test, tool or benchmark serves ("all" for those that
# use the whole program), or the layer's or the libraries' part.
served_by() {  # file; sets serves
  local file=$1 rest first
  case $file in
    tests/*)
      rest=${file#tests/}
      first=${rest%%/*}
      if is_program "$first"; then serves=$first; return; fi
      case $first in
        platform | libs | tools) serves=$first ;;
        *) serves=all ;;  # support, fuzz, e2e: the whole program
      esac
      ;;
    tools/rc/* | tools/rclib/*) serves=tools ;;
    *) serves=all ;;  # dialog-preview, kovra-ctl, bench
  esac
}

check_outside_file() {  # file target bracket where
  local file=$1 target=$2 bracket=$3 where=$4 folder rest
  [[ $bracket == '<' ]] && return  # system, GoogleTest and host headers are theirs to use
  served_by "$file"
  resolve "$file" "$target"
  [[ -n $resolved ]] || { report "$where (no such header)"; return; }
  kind_of "$resolved"
  case $kind in
    win16 | host | support | other) return ;;
    internal)
      if ((internals)); then
        report "$where (tests, tools and benchmarks reach the layer through win16/host.h, never its internal headers)"
      fi
      return
      ;;
  esac
  # The file's own test folder, tool or benchmark folder.
  case $file in
    tests/*) rest=${file#tests/}; [[ $kind == "tests:${rest%%/*}" ]] && return ;;
    tools/* | bench/*) [[ $kind == local:* && $file == "${kind#local:}"/* ]] && return ;;
  esac
  case $serves in
    all)
      # The whole program, the libraries, and the test and benchmark helpers.
      return
      ;;
    platform) report "$where (a test of the layer includes only the layer's headers and the test support)" ;;
    libs)
      [[ $kind == libs || $kind == archiver ]] || report "$where (a test of the libraries includes only theirs and the layer's)"
      ;;
    tools)
      [[ $kind == local:tools/* ]] || report "$where (a test of the tools includes only the tools' and the layer's headers)"
      ;;
    *)
      case $kind in
        archiver) [[ $archiver_users == *" $serves "* ]] || report "$where (a test of $serves may not include the archiver interface)" ;;
        program:* | tests:*)
          folder=${kind#*:}
          if ! is_program "$folder" || ! may_include "$serves" "$folder"; then
            report "$where (a test of $serves includes only $serves and what it may include)"
          fi
          ;;
        *) report "$where (a test of $serves includes only $serves and what it may include)" ;;
      esac
      ;;
  esac
}

while IFS= read -r file; do
  top=${file%%/*}
  while IFS= read -r line; do
    num=${line%%:*}
    text=${line#*:}
    [[ $text =~ $include_re ]] || continue
    bracket=${BASH_REMATCH[1]}
    target=${BASH_REMATCH[2]}
    where="$file:$num: #include $target"
    case $top in
      platform | libs)
        if [[ $bracket == '"' ]]; then
          resolve "$file" "$target"
          if [[ -n $resolved ]]; then
            kind_of "$resolved"
            [[ $kind == program:* ]] && report "$where (the $top folder never includes a program header)"
          fi
        fi
        ;;
      tests | tools | bench) check_outside_file "$file" "$target" "$bracket" "$where" ;;
      *) check_program_file "$file" "$top" "$target" "$bracket" "$where" ;;
    esac
  done < <(grep -n '#[[:space:]]*include' "$file")
done < <(find platform libs $program_folders tests tools bench \
           -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.cc' \) 2>/dev/null | sort)

[ $status -eq 0 ] && echo "check-includes: ok"
exit $status
