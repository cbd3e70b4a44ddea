#!/bin/sh
# Import benchmark: generates three synthetic GEDCOM files of 32,000
# individuals and 16,000 families (ASCII in number order; UTF-8 with
# accented names and the families among the individuals; the same with
# names in other scripts, transliterated through ICU), imports each into
# record files under /usr/bin/time -v, and times `cat FILE > /dev/null` as
# the floor in the same run. Each is run five times; the best time counts.
# Usage: bench/import/run.sh [BUILD_DIR]   (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target wallchart_make_gedcom wallchart_import_bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/wallchart-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Best wall time of five runs in microseconds, and the peak memory of the
# last one, from time -v.
measure() {  # label, file, command...
  label=$1
  file=$2
  shift 2
  best=0
  for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    /usr/bin/time -v "$@" 2> "$label.time" > /dev/null
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    if [ "$best" -eq 0 ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  bytes=$(stat -c %s "$file")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$label.time")
  awk -v l="$label" -v us="$best" -v b="$bytes" -v r="$rss" \
    'BEGIN {s = us / 1e6; printf "%-14s %.4f s  %7.1f MB/s  peak RSS %6d KiB\n", l, s, (s > 0 ? b / s / 1e6 : 0), r}'
  eval "best_$label=$best"
}

for kind in ordered mixed scripts; do
  if [ $kind = ordered ]; then "$build/bench/import/wallchart_make_gedcom" BENCH.GED
  else "$build/bench/import/wallchart_make_gedcom" BENCH.GED $kind; fi
  echo "== $kind: $(stat -c %s BENCH.GED) bytes"
  cat BENCH.GED > /dev/null  # warm the page cache for both
  "$build/bench/import/wallchart_import_bench" BENCH.GED
  measure import BENCH.GED "$build/bench/import/wallchart_import_bench" BENCH.GED
  measure cat BENCH.GED cat BENCH.GED
  awk -v a="$best_import" -v b="$best_cat" 'BEGIN {printf "import / cat   %.1f\n", a / b}'
done
ls -l INDV.PED FAMILY.PED
