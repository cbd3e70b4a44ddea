#!/bin/sh
# Time and peak memory of rendering one chart file as pages and as posters,
# for one build or several side by side (the build before a change, then
# the build with it), each run three times in turn; the best time is kept.
# usage: bench/render/render_bench.sh CHART.TXT BUILD_DIR [BUILD_DIR...]
#   (a 12-generation chart: 52 pages, a poster of 4,089 x 16,672 pixels)
chart=${1:?chart file}; shift
[ $# -gt 0 ] || { echo "usage: $0 CHART.TXT BUILD_DIR [BUILD_DIR...]" >&2; exit 2; }
out=$(mktemp -d)
for kind in pdf png poster.pdf; do
  case $kind in
    pdf) args="$chart $out/chart.pdf" ;;
    png) args="--poster $chart $out/poster.png" ;;
    poster.pdf) args="--poster $chart $out/poster.pdf" ;;
  esac
  echo "wallchart-pdf $args"
  for build in "$@"; do
    best=""; peak=""
    for run in 1 2 3; do
      /usr/bin/time -f "%e %M" -o "$out/time" "$build/wallchart-pdf" $args >/dev/null || exit 1
      read -r wall kb < "$out/time"
      if [ -z "$best" ] || awk "BEGIN { exit !($wall < $best) }"; then best=$wall; fi
      peak=$kb
    done
    echo "  $build: $best s wall (best of 3), $((peak / 1024)) MB peak"
  done
done
rm -rf "$out"
