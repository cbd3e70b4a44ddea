#!/bin/sh
# Import benchmark: generates the synthetic GEDCOM file (32,000 individuals,
# 16,000 families), imports it into record files under /usr/bin/time -v, and
# times `cat FILE > /dev/null` as the floor.
# Usage: bench/import/run.sh [BUILD_DIR]   (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target wallchart_make_gedcom wallchart_import_bench >/dev/null
work=$(mktemp -d /tmp/wallchart-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bench/import/wallchart_make_gedcom" "$work/BENCH.GED"
bytes=$(stat -c %s "$work/BENCH.GED")
echo "GEDCOM file: $bytes bytes"

# Wall time in nanoseconds around the command (time -v counts in 10 ms),
# peak memory from time -v.
measure() {  # label, command...
  label=$1
  shift
  start=$(date +%s%N)
  /usr/bin/time -v "$@" 2> "$label.time" > /dev/null
  end=$(date +%s%N)
  report "$label" "$label.time" $(( (end - start) / 1000 ))
}

report() {  # label, time -v output file, microseconds
  secs=$(awk -v us="$3" 'BEGIN {print us / 1e6}')
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$2")
  awk -v l="$1" -v s="$secs" -v b="$bytes" -v r="$rss" \
    'BEGIN {printf "%-8s %.3f s  %.1f MB/s  peak RSS %d KiB\n", l, s, (s > 0 ? b / s / 1e6 : 0), r}'
}

cd "$work"
cat BENCH.GED > /dev/null  # warm the page cache for both runs
"$build/bench/import/wallchart_import_bench" BENCH.GED
measure import "$build/bench/import/wallchart_import_bench" BENCH.GED
measure cat cat BENCH.GED
ls -l INDV.PED FAMILY.PED
