#!/bin/sh
# Size and speed of the HTML view of a full 12-generation chart (4,095
# filled cells): the time wallchart-pdf takes to write it beside the time it
# takes for the PDF pages of the same chart, the file's size, and in the
# installed Chromium (headless) the first paint and the time of each search
# key, handler alone and to the next frame, for a name that narrows to one
# cell and for a word in every cell; RUNS times (3 by default).
# usage: bench/html/run.sh [BUILD_DIR] [RUNS]
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source_dir/build}
runs=${2:-3}
. "$source_dir/bench/build_bench.sh"
bench_build "$build" wallchart-pdf
cmake --build "$build" -j2 --target wallchart >/dev/null
build=$(cd "$build" && pwd)
check="$source_dir/tests/pdf/browser/chart_view_check.js"

# A whole tree: individual n's parents are 2n and 2n + 1.
g++ -O2 -o "$scratch/make_gedcom" "$source_dir/bench/import/make_gedcom.cpp" || exit 1
(cd "$scratch" && ./make_gedcom FULL.GED 8192 >/dev/null) || exit 1

# The program prints the 12-generation chart of record 1 to CHART.TXT.
session="wallchart-html-bench-$$"
tmux new-session -d -s "$session" -x 80 -y 25 "cd '$scratch' && '$build/wallchart'; sleep 1"
keys() { for k in "$@"; do tmux send-keys -t "$session" "$k"; sleep 0.05; done; }
wait_for() {
  for _ in $(seq 1 200); do
    tmux capture-pane -p -t "$session" 2>/dev/null | grep -q "$1" && return 0
    sleep 0.1
  done
  echo "wallchart did not show \"$1\"" >&2
  return 1
}
wait_for "Press any key" && keys Enter && wait_for "F1-Continue" &&
  keys 1 2 Enter Enter F U L L Enter C H A R T . T X T F1 && wait_for "F4-Preview" && keys F1
for _ in $(seq 1 300); do tmux has-session -t "$session" 2>/dev/null || break; sleep 0.1; done
tmux kill-session -t "$session" 2>/dev/null
[ -s "$scratch/CHART.TXT" ] || { echo "no chart was printed" >&2; exit 1; }

for i in $(seq 1 "$runs"); do
  /usr/bin/time -f "pdf pages: %e s wall, %M KB peak" "$build/wallchart-pdf" "$scratch/CHART.TXT" "$scratch/chart.pdf" \
    >/dev/null || exit 1
  /usr/bin/time -f "html view: %e s wall, %M KB peak" "$build/wallchart-pdf" "$scratch/CHART.TXT" "$scratch/chart.html" \
    || exit 1
done
echo "html size: $(wc -c <"$scratch/chart.html") bytes (target: at most 3 MB)"
for i in $(seq 1 "$runs"); do
  echo "chromium run $i (targets: first paint under 1000 ms, a search key under 50 ms)"
  node "$check" --time "$scratch/chart.html" "$scratch" "taylor mary" | sed 's/^/  /' || exit 1
  # Every name holds "Middle": each of these keys marks all 4,095 cells.
  echo "  every cell a match, \"middle\":"
  node "$check" --time "$scratch/chart.html" "$scratch" "middle" | sed -n 's/^key/  key/p' || exit 1
done
