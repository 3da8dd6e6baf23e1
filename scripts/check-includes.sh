#!/bin/bash
# Fails when a source file includes across the dependency order:
#   platform <- framework <- config, listing, fileops, archive, launch <- views, commands <- app
# The program includes only the layer ("win16/...") and the C++ standard library,
# never a host header; the layer and libs/ never include a program header.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A rank=(
  [framework]=1 [base]=1 [config]=2 [listing]=2 [fileops]=2 [archive]=2 [launch]=2
  [views]=3 [commands]=3 [app]=4
)
# C++ standard library headers the program may use.
std_headers=" algorithm array atomic bitset cassert cctype cerrno cfloat cinttypes climits cmath
 cstdarg cstddef cstdint cstdio cstdlib cstring ctime cwchar cwctype deque functional initializer_list
 iterator limits list map memory new numeric optional queue set string string_view tuple type_traits
 unordered_map unordered_set utility vector "

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
report() { echo "check-includes: $1"; status=1; }

while IFS= read -r file; do
  top=${file%%/*}
  while IFS= read -r line; do
    num=${line%%:*}
    text=${line#*:}
    if [[ $text =~ $include_re ]]; then
      kind=${BASH_REMATCH[1]}
      target=${BASH_REMATCH[2]}
    else
      continue
    fi
    first=${target%%/*}
    [[ $target == */* ]] || first=""
    where="$file:$num: #include $target"
    case $top in
      platform|libs)
        if [[ -n $first && -n ${rank[$first]:-} ]]; then
          report "$where (the $top folder never includes a program header)"
        fi
        ;;
      *)
        own=${rank[$top]}
        if [[ $target == win16/host.h ]]; then
          report "$where (the program never sees the layer's host interface)"
        elif [[ $first == win16 ]]; then
          continue
        elif [[ $first == archiver ]]; then
          (( own >= ${rank[listing]} )) || report "$where ($top may not include the archiver interface)"
        elif [[ $kind == '<' ]]; then
          [[ $std_headers == *" $target "* ]] || report "$where (the program never includes a host header)"
        elif [[ -n $first && -n ${rank[$first]:-} ]]; then
          (( ${rank[$first]} <= own )) || report "$where ($top may not include $first)"
        elif [[ -z $first && -f $(dirname "$file")/$target ]]; then
          continue
        else
          report "$where (not a program or layer header)"
        fi
        ;;
    esac
  done < <(grep -n '#[[:space:]]*include' "$file")
done < <(find platform libs framework base config listing fileops archive launch views commands app \
           -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) 2>/dev/null | sort)

[ $status -eq 0 ] && echo "check-includes: ok"
exit $status
