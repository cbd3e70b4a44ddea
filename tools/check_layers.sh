#!/bin/sh
# Checks that every #include "folder/..." of the program's sources points
# down the layers (or into the same folder); prints each edge that does not
# and fails. Layers, from the bottom: platform; kit and run; store; gedcom,
# pedigree and pdf; chart and screens; flow.
# Usage: tools/check_layers.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/..}" || exit 2
rank() {
  case $1 in
    platform) echo 0 ;;
    kit|run) echo 1 ;;
    store) echo 2 ;;
    gedcom|pedigree|pdf) echo 3 ;;
    chart|screens) echo 4 ;;
    flow) echo 5 ;;
    *) echo -1 ;;
  esac
}
status=0
for from in platform kit run store gedcom pedigree pdf chart screens flow; do
  for to in $(grep -ho '^#include "[a-z]*/' $from/*.cpp $from/*.h 2>/dev/null | sed 's|#include "||; s|/||' | sort -u); do
    [ "$to" = "$from" ] && continue
    if [ "$(rank "$to")" -lt 0 ] || [ "$(rank "$to")" -ge "$(rank "$from")" ]; then
      echo "upward or sideways include: $from -> $to:"
      grep -n "^#include \"$to/" $from/*.cpp $from/*.h 2>/dev/null
      status=1
    fi
  done
done
exit $status
