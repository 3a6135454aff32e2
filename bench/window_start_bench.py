#!/usr/bin/env python3
"""Benchmarks the start of the window on the Windows build under Wine and prints two figures:

1. start ratio: whole-process time from starting nuvex.exe to its window showing the panel of a
   50-component definition, painted and answering (seen from outside by the window driver),
   divided by the whole-process time of `nuvex.exe ver`, measured in the same run (medians of
   alternating rounds). Target: at most 2. Also printed: the moment the window became visible
   with every control in it, before it has painted them.
2. peak memory: the peak working set of the GUI process once its panel shows.

Usage: bench/window_start_bench.py build/windows   (needs an X display: DISPLAY)
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
from driver_wine import Driver  # noqa: E402

KINDS = ["text", "int", "float", "check", "combo", "radio", "check_array", "file", "folder",
         "static_text"]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the Windows build folder (app/nuvex.exe, wine-run)")
    parser.add_argument("--components", type=int, default=50)
    parser.add_argument("--rounds", type=int, default=7)
    return parser.parse_args()


def component(kind, n):
    entry = {"type": kind, "label": f"{kind} {n}", "id": f"c{n}"}
    if kind in ("combo", "radio", "check_array"):
        entry["items"] = [{"label": "first"}, {"label": "second"}, {"label": "third"}]
    if kind == "static_text":
        del entry["id"]
    return entry


def definition(count):
    components = [component(KINDS[n % len(KINDS)], n) for n in range(count)]
    command = "echo" + "".join(f" %{c['id']}%" for c in components if "id" in c)
    return {"gui": [{"label": "Bench", "command": command, "components": components}]}, \
        components[-1]["label"]


def time_ver(driver, exe):
    start = time.perf_counter()
    code, out = driver.run_console(exe, ["ver"])
    wall = time.perf_counter() - start
    if code != 0 or out.strip() != "0.7.0":
        sys.exit(f"nuvex.exe ver failed ({code}): {out}")
    return wall


def time_window(driver, folder, last_label):
    """Seconds from the start of the process to its panel showing painted, to its window
    becoming visible, and its peak memory."""
    driver.start(folder)
    driver.wait_window(timeout=60)
    visible = time.perf_counter() - driver.started_at
    # The window shows once its panel is built; waiting for it to settle sends it one message at
    # a time, where looking for a caption would compete with the program for the server.
    settled_at = driver.wait_settled(timeout=60)
    # The last component's caption is among the last controls of the panel to be made.
    if settled_at is None or not driver.wait_shown(last_label, timeout=1):
        box = driver.box(0)
        driver.stop()
        sys.exit(f"the panel did not show and settle within 60 s; box: {box}")
    wall = settled_at - driver.started_at
    memory = driver.peak_memory()
    driver.close()
    code, out = driver.wait_exit(30)
    if code != 0:
        sys.exit(f"nuvex.exe ended with {code}: {out}")
    return wall, visible, memory


def main():
    args = parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("window_start_bench needs an X display (DISPLAY), for example Xvfb")
    driver = Driver(args.build)
    folder = tempfile.mkdtemp(prefix="nuvex-window-bench-")
    try:
        document, last_label = definition(args.components)
        driver.install(folder)
        exe = os.path.join(folder, driver.program_name)
        with open(os.path.join(folder, "gui_definition.json"), "w", encoding="utf-8") as f:
            json.dump(document, f)
        # Warm-up: the Wine prefix, the driver and the caches.
        time_ver(driver, exe)
        time_window(driver, folder, last_label)
        times = {"window": [], "visible": [], "ver": []}
        memories = []
        for _ in range(args.rounds):
            wall, visible, memory = time_window(driver, folder, last_label)
            times["window"].append(wall)
            times["visible"].append(visible)
            memories.append(memory)
            times["ver"].append(time_ver(driver, exe))
    finally:
        driver.stop()
        shutil.rmtree(folder, True)
    window = statistics.median(times["window"])
    visible = statistics.median(times["visible"])
    ver = statistics.median(times["ver"])
    print(f"window start with {args.components} components: {window * 1000:.0f} ms "
          f"(median of {args.rounds}); nuvex.exe ver: {ver * 1000:.0f} ms")
    print(f"start ratio: {window / ver:.2f} (target: at most 2)")
    print(f"visible before painting: {visible * 1000:.0f} ms, ratio {visible / ver:.2f}")
    print(f"peak memory of the GUI process: {max(memories) / 2**20:.1f} MiB "
          f"(median {statistics.median(memories) / 2**20:.1f} MiB)")


if __name__ == "__main__":
    main()
