#!/usr/bin/env python3
"""End-to-end benchmark: the whole program in a pseudo-terminal, against the
floor of the same machine in the same run.

A run of wallchart: title screen, settings form (12 generations, the GEDCOM
name, an output file name), import, browse screen, a typed root number, F1
to print. Every key is written ahead at once, as a fast typist's keys wait in
the terminal, with the escape sequences an xterm sends. The floor is the same
driver starting `cat FILE` on the same GEDCOM file. Each is run several times,
alternating; the report gives median, minimum and maximum wall time, peak
memory (getrusage of the child), and the program's ratio to the floor.

With --against OTHER, each run of the program is followed by one of OTHER (a
build before a change) instead of the floor, and the report gives both and
their ratio: the two side by side in the same run.

Usage: bench/e2e/run.py [--build DIR] [--binary PROGRAM] [--against OTHER] [--runs N] [--root N] [GEDCOM ...]
Without GEDCOM files: the bundled sample and generated files of 3,000 and
32,000 people (bench/import/make_gedcom.cpp).
"""
import argparse
import fcntl
import os
import pty
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

F1 = b"\x1bOP"


def run_in_pty(argv, folder, keys, stdout_null=False):
    """Starts argv in a fresh 80 x 25 pseudo-terminal under /usr/bin/time
    (for the peak memory of the program alone), writes keys ahead, reads the
    terminal until the program ends. Seconds and peak KiB."""
    memory = os.path.join(folder, ".peak")
    start = time.perf_counter()
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        if stdout_null:
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        try:
            os.execvpe("/usr/bin/time", ["/usr/bin/time", "-f", "%M", "-o", memory] + argv, env)
        finally:
            os._exit(127)
    if keys:
        os.write(master, keys)
    while True:
        try:
            if not os.read(master, 65536):
                break
        except OSError:  # EIO once the child has closed the terminal
            break
    _, status = os.waitpid(pid, 0)
    seconds = time.perf_counter() - start
    os.close(master)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} ended with {os.waitstatus_to_exitcode(status)}")
    with open(memory) as f:
        peak = int(f.read().split()[-1])
    return seconds, peak


def program_keys(gedcom_name, root):
    # Title: any key. Form: generation count 12, page left at A, the GEDCOM
    # name, the output name, F1. Browse: the root's number, Enter, F1.
    return (b" " + b"12\r" + b"\r" + gedcom_name.encode() + b"\r" + b"CHART.TXT" + F1
            + str(root).encode() + b"\r" + F1)


def run_program(binary, folder, name, root):
    for f in ("INDV.PED", "FAMILY.PED", "CHART.TXT"):
        if os.path.exists(os.path.join(folder, f)):
            os.remove(os.path.join(folder, f))
    os.sync()  # no writeback of the runs before during this one
    sample = run_in_pty([binary], folder, program_keys(name, root))
    if not os.path.exists(os.path.join(folder, "CHART.TXT")):
        sys.exit(f"{binary}: no chart was written: the keys did not reach the print")
    return sample


def measure(binary, folder, gedcom, runs, root, against=None):
    name = os.path.basename(gedcom)
    program, floor = [], []
    for i in range(runs):
        if against:  # each goes first in every other round
            turns = [(binary, program), (against, floor)]
            for b, samples in turns if i % 2 == 0 else turns[::-1]:
                samples.append(run_program(b, folder, name, root))
            continue
        program.append(run_program(binary, folder, name, root))
        os.sync()
        floor.append(run_in_pty(["cat", name], folder, b"", stdout_null=True))
    chart = os.path.getsize(os.path.join(folder, "CHART.TXT"))
    records = os.path.getsize(os.path.join(folder, "INDV.PED")) + os.path.getsize(os.path.join(folder, "FAMILY.PED"))
    return program, floor, chart, records


def summary(label, samples):
    times = [s for s, _ in samples]
    peak = max(k for _, k in samples)
    return (f"  {label:<9} median {statistics.median(times) * 1000:8.1f} ms   min {min(times) * 1000:8.1f}"
            f"   max {max(times) * 1000:8.1f}   peak {peak:7d} KiB"), statistics.median(times), min(times), peak


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--binary", help="the program to measure (default: BUILD/wallchart)")
    parser.add_argument("--against", help="a second program run side by side instead of the floor")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--root", type=int, default=1, help="record number typed on the browse screen")
    parser.add_argument("gedcom", nargs="*")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary or os.path.join(args.build, "wallchart"))
    against = os.path.abspath(args.against) if args.against else None
    subprocess.run(["cmake", "--build", args.build, "--target", "wallchart", "wallchart_make_gedcom"],
                   check=True, stdout=subprocess.DEVNULL)
    with tempfile.TemporaryDirectory(prefix="wallchart-e2e-") as work:
        files = []
        for g in args.gedcom or [os.path.join(root, "samples", "alder.ged")]:
            shutil.copy(g, work)
            files.append(os.path.join(work, os.path.basename(g)))
        if not args.gedcom:
            for people in (3000, 32000):
                generated = os.path.join(work, f"P{people}.GED")
                subprocess.run([os.path.join(args.build, "bench", "import", "wallchart_make_gedcom"), generated,
                                str(people)], check=True)
                files.append(generated)
        for gedcom in files:
            size = os.path.getsize(gedcom)
            program, floor, chart, records = measure(binary, work, gedcom, args.runs, args.root, against)
            print(f"{os.path.basename(gedcom)}: {size} bytes, record files {records} bytes, chart {chart} bytes,"
                  f" {args.runs} runs")
            line, p_med, p_min, p_peak = summary("wallchart", program)
            print(line)
            line, f_med, f_min, _ = summary("against" if against else "floor", floor)
            print(line)
            if against:
                print(f"  ratio     median {p_med / f_med:.2f}   min {p_min / f_min:.2f}   (the program over {against})")
                continue
            print(f"  ratio     median {p_med / f_med:.2f}   min {p_min / f_min:.2f}   "
                  f"peak memory {p_peak} KiB of a budget of {records // 1024 + 4096} KiB (record files + 4 MB)")


if __name__ == "__main__":
    main()
