#!/usr/bin/env python3
"""Folder benchmark: the whole program in a folder that holds only the GEDCOM
file, and in one that also holds many other files (a downloads folder), side
by side in the same run.

The run and its keys are bench/e2e's: title, form (12 generations, the GEDCOM
name, CHART.TXT), import, browse, a typed root number, F1 to print. The
program looks up names without regard to case; the figure to watch is the
crowded folder's time against the empty one's.

Usage: bench/folder/run.py [--build DIR] [--binary PROGRAM] [--runs N] [--others N] [GEDCOM ...]
Without GEDCOM files: the bundled sample.
"""
import argparse
import importlib
import os
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The end-to-end benchmark's driver, bench/e2e/run.py, imported by its folder.
sys.path.insert(0, os.path.join(ROOT, "bench", "e2e"))
e2e = importlib.import_module("run")


def one_run(binary, folder, name, root):
    for f in ("INDV.PED", "FAMILY.PED", "CHART.TXT"):
        if os.path.exists(os.path.join(folder, f)):
            os.remove(os.path.join(folder, f))
    os.sync()
    seconds, _ = e2e.run_in_pty([binary], folder, e2e.program_keys(name, root))
    if not os.path.exists(os.path.join(folder, "CHART.TXT")):
        sys.exit("no chart was written: the keys did not reach the print")
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--binary", help="the program to measure (default: BUILD/wallchart)")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--others", type=int, default=10000, help="other files in the crowded folder")
    parser.add_argument("--root", type=int, default=1)
    parser.add_argument("gedcom", nargs="*")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary or os.path.join(args.build, "wallchart"))
    for gedcom in args.gedcom or [os.path.join(ROOT, "samples", "alder.ged")]:
        stem, ext = os.path.splitext(os.path.basename(gedcom))
        name = (stem[:8] + ext[:4]).upper()  # the form takes names of 8 + 3 characters
        with tempfile.TemporaryDirectory(prefix="wallchart-folder-") as work:
            empty, crowded = os.path.join(work, "empty"), os.path.join(work, "crowded")
            for folder in (empty, crowded):
                os.mkdir(folder)
                shutil.copy(gedcom, os.path.join(folder, name))
            for i in range(args.others):
                open(os.path.join(crowded, f"download-{i:05d}.dat"), "w").close()
            times = {empty: [], crowded: []}
            for _ in range(args.runs):
                for folder in (empty, crowded):
                    times[folder].append(one_run(binary, folder, name, args.root))
            e, c = statistics.median(times[empty]), statistics.median(times[crowded])
            print(f"{name}: {args.runs} runs, {args.others} other files in the crowded folder")
            print(f"  empty     median {e * 1000:8.1f} ms   min {min(times[empty]) * 1000:8.1f}")
            print(f"  crowded   median {c * 1000:8.1f} ms   min {min(times[crowded]) * 1000:8.1f}")
            print(f"  ratio     median {c / e:.2f}   min {min(times[crowded]) / min(times[empty]):.2f}")


if __name__ == "__main__":
    main()
