#!/usr/bin/env bash
# Compiler launcher of the test programs' precompiled header: runs the compile, then writes beside the header
# the checksum ccache takes in place of its content (<header>.pch.sum, CCACHE_PCH_EXTSUM). The header holds the
# clone's absolute paths, so by its content every test object of a second clone would miss the cache; the sum
# is taken over what the header is made from instead: the command and each file it read, with the source root
# left out of every path. Use: pch-launcher.sh <source root> <launcher and compiler command...>
set -uo pipefail
root=$1
shift
out="" depfile=""
args=("$@")
for ((i = 0; i < ${#args[@]} - 1; ++i)); do
  case "${args[i]}" in
    -o) out="${args[i + 1]}" ;;
    -MF) depfile="${args[i + 1]}" ;;
  esac
done
[[ "$out" == *.pch ]] && rm -f "$out.sum"
"$@" || exit
if [[ "$out" == *.pch && -n "$depfile" && -f "$depfile" ]]; then
  sum=$({
    printf '%s\n' "$@" | sed "s#$root##g"
    # The depfile's inputs, one a line (make syntax: a target, a colon, paths split over escaped newlines).
    sed -e 's/\\$//' -e '1s/^[^:]*://' "$depfile" | tr ' ' '\n' | sed '/^$/d' | while read -r input; do
      printf '%s\n' "$input" | sed "s#$root##g"
      cat "$input"
    done
  } | sha256sum | cut -c1-64) || exit
  printf '%s\n' "$sum" > "$out.sum.tmp" && mv "$out.sum.tmp" "$out.sum"
fi
