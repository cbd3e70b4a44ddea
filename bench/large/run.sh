#!/bin/sh
# Large-file benchmark: generates trees of 100,000, 500,000 and 1,000,000
# people (bench/large/make_large_gedcom.cpp says which real files each
# stands for), imports each with the choice of its root under
# /usr/bin/time -v, and times `cat FILE > /dev/null` as the floor in the
# same run. Reports the time until the choice shows, each key typed on it,
# the ancestors stored after the pick, and the peak memory against the
# input's size. Each is run three times; the best run counts.
# Usage: bench/large/run.sh [BUILD_DIR] [PEOPLE ...]   (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ $# -gt 0 ] && shift
sizes=${*:-100000 500000 1000000}
cmake --build "$build" --target wallchart_make_large_gedcom wallchart_large_bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/wallchart-large-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

for people in $sizes; do
  person=$("$build/bench/large/wallchart_make_large_gedcom" BIG.GED "$people")
  bytes=$(stat -c %s BIG.GED)
  echo "== $people people, $bytes bytes, root $person"
  cat BIG.GED > /dev/null  # warm the page cache for both
  best=""
  for run in 1 2 3; do
    rm -f INDV.PED FAMILY.PED
    /usr/bin/time -v "$build/bench/large/wallchart_large_bench" BIG.GED "$person" "smith jo" > run.txt 2> time.txt
    shown=$(awk '/choice shown/ {print $3}' run.txt)
    if [ -z "$best" ] || awk -v a="$shown" -v b="$best" 'BEGIN {exit !(a < b)}'; then
      best=$shown
      cp run.txt best.txt
      cp time.txt best-time.txt
    fi
  done
  cat best.txt
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' best-time.txt)
  awk -v r="$rss" -v b="$bytes" 'BEGIN {printf "peak RSS      %8.1f MB: the input %.1f MB + %.1f MB\n", r / 1024, b / 1048576, r / 1024 - b / 1048576}'
  catbest=0
  for run in 1 2 3; do
    s=$(date +%s%N)
    /usr/bin/time -v cat BIG.GED 2> cat-time.txt > /dev/null
    e=$(date +%s%N)
    us=$(( (e - s) / 1000 ))
    if [ "$catbest" -eq 0 ] || [ "$us" -lt "$catbest" ]; then catbest=$us; fi
  done
  catrss=$(awk -F': ' '/Maximum resident set size/ {print $2}' cat-time.txt)
  awk -v us="$catbest" -v r="$catrss" -v s="$best" \
    'BEGIN {printf "cat           %8.1f ms, peak RSS %.1f MB; choice shown / cat %.1f\n", us / 1000, r / 1024, s / (us / 1000)}'
done
