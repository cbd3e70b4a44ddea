#!/bin/sh
# Builds the chart benchmark in its own folder and runs it under
# /usr/bin/time -v for the peak memory. Usage: bench/chart/run.sh [repeats]
set -e
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir="$source_dir/build-chart"
cmake -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j2 --target wallchart_chart_bench >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
/usr/bin/time -v "$build_dir/bench/chart/wallchart_chart_bench" "$scratch" "${1:-5}" 2>"$scratch/time.txt"
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$scratch/time.txt"
