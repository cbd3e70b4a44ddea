#!/bin/sh
# Builds the find benchmark in the release build and runs it in a scratch
# folder. Usage: bench/find/run.sh [repeats]
set -e
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir="$source_dir/build"
cmake -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j2 --target wallchart_find_bench >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$build_dir/bench/find/wallchart_find_bench" "$scratch" "${1:-200}"
