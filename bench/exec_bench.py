#!/usr/bin/env python3
"""Benchmarks ExecuteCommand on one build (Linux, or Windows under Wine) and prints two figures:

1. capture ratio: whole-process time of exec_bench while a child writes 64 MB to standard output
   through the capture and echo, divided by the same child's output sent to a baseline, measured
   in the same run (medians of alternating rounds). On Linux the baseline is the child piped into
   `cat >/dev/null`, the pipe's own floor: target at most 1.25. Under Wine, where the interpreter
   has no such reader, it is the null device: target at most 2, for 16 MB as well as 64 MB (the
   Windows build once read 1 KiB at a time, a round trip to Wine's server each, which cost most
   at the smaller size).
2. waiting CPU: the CPU time exec_bench spends while a child sleeps 3 seconds, as a share of the
   wall time. Target: under 2%.

Usage: bench/exec_bench.py build/exec-linux   (or build/exec-windows; its wine-run is used)
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_summary import record  # noqa: E402


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="build folder (tests/exec/exec_bench[.exe] inside)")
    parser.add_argument("--bytes", type=int, default=64 * 1024 * 1024)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sleep-ms", type=int, default=3000)
    return parser.parse_args()


# Per build: how exec_bench is started, its name, the baseline mode, its description, the
# capture ratio's target and the sizes measured besides --bytes.
def bench_setup(build):
    folder = os.path.join(build, "tests", "exec")
    windows = os.path.join(folder, "exec_bench.exe")
    if os.path.exists(windows):
        return ([os.path.join(build, "wine-run"), windows], "windows (Wine)", "null",
                "to the null device", 2, [16 * 1024 * 1024])
    return ([os.path.join(folder, "exec_bench")], "linux", "pipe", "piped into cat >/dev/null",
            1.25, [])


def run(command, mode, value, stdout=subprocess.DEVNULL):
    start = time.perf_counter()
    done = subprocess.run(command + [mode, str(value)], stdout=stdout, stderr=subprocess.PIPE,
                          text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"exec_bench {mode} failed ({done.returncode}): {done.stderr.strip()}")
    call = [float(line.split()[1]) for line in done.stderr.splitlines() if line.startswith("call ")]
    return wall, (call[0] if call else None), done.stdout


def capture_ratio(command, baseline, size, rounds):
    run(command, baseline, 1024)  # warm-up: caches, and the Wine prefix on the Windows build
    times = {"capture": [], baseline: []}
    calls = {"capture": [], baseline: []}
    for _ in range(rounds):
        for mode in ("capture", baseline):
            wall, call, _ = run(command, mode, size)
            times[mode].append(wall)
            calls[mode].append(call)
    process = {mode: statistics.median(values) for mode, values in times.items()}
    inside = {mode: statistics.median(values) for mode, values in calls.items()}
    return process, inside


def waiting_cpu(command, sleep_ms):
    _, _, out = run(command, "wait", sleep_ms, stdout=subprocess.PIPE)
    fields = out.split()
    cpu, wall = float(fields[fields.index("cpu") + 1]), float(fields[fields.index("wall") + 1])
    return cpu, wall


def main():
    args = parse_args()
    command, name, baseline, described, target, more_sizes = bench_setup(
        os.path.abspath(args.build))
    print(f"build: {name}")
    for size in sorted(set(more_sizes + [args.bytes])):
        process, inside = capture_ratio(command, baseline, size, args.rounds)
        ratio = process["capture"] / process[baseline]
        print(f"capture of {size} bytes: whole process {process['capture']:.3f} s, "
              f"{described} {process[baseline]:.3f} s, ratio {ratio:.2f} (target <= {target})")
        print(f"  (inside ExecuteCommand: {inside['capture']:.3f} s and {inside[baseline]:.3f} s, "
              f"ratio {inside['capture'] / inside[baseline]:.2f})")
        record(f"capture of {size // 2**20} MB ({name})", f"{process['capture'] * 1000:.0f} ms",
               f"{described} {process[baseline] * 1000:.0f} ms", ratio, f"<= {target}",
               ratio <= target)
    cpu, wall = waiting_cpu(command, args.sleep_ms)
    print(f"waiting for a {args.sleep_ms} ms child: CPU {cpu * 1000:.1f} ms of {wall:.3f} s "
          f"wall, {100 * cpu / wall:.2f}% (target < 2%)")
    record(f"CPU while waiting for a child ({name})", f"{cpu * 1000:.1f} ms",
           f"{wall * 1000:.0f} ms wall", cpu / wall, "< 0.02", cpu / wall < 0.02)


if __name__ == "__main__":
    main()
