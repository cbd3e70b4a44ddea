#!/bin/sh
# Time and peak memory of rendering one chart file as pages and as a poster.
# usage: bench/render/render_bench.sh BUILD_DIR CHART.TXT   (a 12-generation chart: 52 pages)
build=${1:?build folder}; chart=${2:?chart file}
out=$(mktemp -d)
for args in "$chart $out/chart.pdf" "--poster $chart $out/poster.png" "--poster $chart $out/poster.pdf"; do
  echo "wallchart-pdf $args"
  /usr/bin/time -f "  %e s wall, %M KB peak" "$build/wallchart-pdf" $args || exit 1
done
pdfinfo "$out/chart.pdf" | grep -E "^Pages"
rm -rf "$out"
