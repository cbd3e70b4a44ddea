#!/bin/sh
# Builds the find benchmark in the release build and runs it in a scratch
# folder. Usage: bench/find/run.sh [repeats]
set -e
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/bench/build_bench.sh"
build_dir="$source_dir/build"
bench_build "$build_dir" wallchart_find_bench
"$build_dir/bench/find/wallchart_find_bench" "$scratch" "${1:-200}"
