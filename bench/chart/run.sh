#!/bin/sh
# Builds the chart benchmark in its own folder and runs it under
# /usr/bin/time -v for the peak memory. Usage: bench/chart/run.sh [repeats]
set -e
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/bench/build_bench.sh"
build_dir="$source_dir/build-chart"
bench_build "$build_dir" wallchart_chart_bench
/usr/bin/time -v "$build_dir/bench/chart/wallchart_chart_bench" "$scratch" "${1:-5}" 2>"$scratch/time.txt"
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$scratch/time.txt"
