#!/usr/bin/env python3
"""Benchmarks ExecuteCommand on one build (Linux, or Windows under Wine) and prints two figures:

1. capture ratio: whole-process time of exec_bench while a child writes 64 MB to standard output
   through the capture and echo, divided by the same child with its output sent to the null
   device, measured in the same run (medians of alternating rounds). Target: at most 2.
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


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="build folder (tests/exec/exec_bench[.exe] inside)")
    parser.add_argument("--bytes", type=int, default=64 * 1024 * 1024)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sleep-ms", type=int, default=3000)
    return parser.parse_args()


def bench_command(build):
    folder = os.path.join(build, "tests", "exec")
    windows = os.path.join(folder, "exec_bench.exe")
    if os.path.exists(windows):
        return [os.path.join(build, "wine-run"), windows], "windows (Wine)"
    return [os.path.join(folder, "exec_bench")], "linux"


def run(command, mode, value, stdout=subprocess.DEVNULL):
    start = time.perf_counter()
    done = subprocess.run(command + [mode, str(value)], stdout=stdout, stderr=subprocess.PIPE,
                          text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"exec_bench {mode} failed ({done.returncode}): {done.stderr.strip()}")
    call = [float(line.split()[1]) for line in done.stderr.splitlines() if line.startswith("call ")]
    return wall, (call[0] if call else None), done.stdout


def capture_ratio(command, size, rounds):
    run(command, "null", 1024)  # warm-up: caches, and the Wine prefix on the Windows build
    times = {"capture": [], "null": []}
    calls = {"capture": [], "null": []}
    for _ in range(rounds):
        for mode in ("capture", "null"):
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
    command, name = bench_command(os.path.abspath(args.build))
    process, inside = capture_ratio(command, args.bytes, args.rounds)
    ratio = process["capture"] / process["null"]
    print(f"build: {name}")
    print(f"capture of {args.bytes} bytes: whole process {process['capture']:.3f} s, "
          f"to the null device {process['null']:.3f} s, ratio {ratio:.2f} (target <= 2)")
    print(f"  (inside ExecuteCommand: {inside['capture']:.3f} s and {inside['null']:.3f} s, "
          f"ratio {inside['capture'] / inside['null']:.2f})")
    cpu, wall = waiting_cpu(command, args.sleep_ms)
    print(f"waiting for a {args.sleep_ms} ms child: CPU {cpu * 1000:.1f} ms of {wall:.3f} s "
          f"wall, {100 * cpu / wall:.2f}% (target < 2%)")


if __name__ == "__main__":
    main()
