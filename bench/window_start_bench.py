#!/usr/bin/env python3
"""Benchmarks the start of the window on the Windows build under Wine and prints three figures:

1. floor ratio (the target): whole-process time from starting nuvex.exe to its window showing
   the panel of a 50-component definition, painted and answering (seen from outside by the
   window driver), divided by the same time of bench/window_floor.exe, a plain Win32 program
   that makes the same native controls directly, timed by the same driver in the same run
   (medians of alternating rounds). Target: at most 1.15. Also printed: the moment the window
   became visible with every control in it, before it has painted them.
2. start ratio against `nuvex.exe ver`, the whole-process time of a console command.
3. peak memory: the peak working set of the GUI process once its panel shows.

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_summary import record  # noqa: E402

FLOOR_TARGET = 1.15

KINDS = ["text", "int", "float", "check", "combo", "radio", "check_array", "file", "folder",
         "static_text"]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the Windows build folder (app/nuvex.exe, wine-run)")
    parser.add_argument("--components", type=int, default=50)
    parser.add_argument("--rounds", type=int, default=9)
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


def floor_driver(build):
    """A driver of the floor program, which registers the window class the driver looks for."""
    floor = Driver(build, program=os.path.join(build, "bench", "window_floor.exe"))
    floor.program_name = "window_floor.exe"
    return floor


def time_window(driver, folder, last_label):
    """Seconds from the start of the process to its panel showing painted, to its window
    becoming visible, and its peak memory."""
    driver.start(folder, getattr(driver, "start_args", ()))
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
    floor = floor_driver(args.build)
    folder = tempfile.mkdtemp(prefix="nuvex-window-bench-")
    floor_folder = tempfile.mkdtemp(prefix="nuvex-window-floor-")
    try:
        document, last_label = definition(args.components)
        driver.install(folder)
        floor.install(floor_folder)
        exe = os.path.join(folder, driver.program_name)
        with open(os.path.join(folder, "gui_definition.json"), "w", encoding="utf-8") as f:
            json.dump(document, f)
        floor.start_args = [str(args.components)]
        # Warm-up: the Wine prefix, the driver and the caches.
        time_ver(driver, exe)
        time_window(driver, folder, last_label)
        time_window(floor, floor_folder, last_label)
        times = {"window": [], "visible": [], "floor": [], "floor_visible": [], "ver": []}
        memories = []
        for _ in range(args.rounds):
            wall, visible, memory = time_window(driver, folder, last_label)
            times["window"].append(wall)
            times["visible"].append(visible)
            memories.append(memory)
            wall, visible, _ = time_window(floor, floor_folder, last_label)
            times["floor"].append(wall)
            times["floor_visible"].append(visible)
            times["ver"].append(time_ver(driver, exe))
    finally:
        driver.stop()
        floor.stop()
        shutil.rmtree(folder, True)
        shutil.rmtree(floor_folder, True)
    median = {name: statistics.median(values) for name, values in times.items()}
    window, floor_s, ver = median["window"], median["floor"], median["ver"]
    print(f"window start with {args.components} components: {window * 1000:.0f} ms; "
          f"native-control floor: {floor_s * 1000:.0f} ms; nuvex.exe ver: {ver * 1000:.0f} ms "
          f"(medians of {args.rounds})")
    print(f"floor ratio: {window / floor_s:.2f} (target: at most {FLOOR_TARGET})")
    record(f"window start, {args.components} components (Wine)", f"{window * 1000:.0f} ms",
           f"native-control floor {floor_s * 1000:.0f} ms (ver {ver * 1000:.0f} ms)",
           window / floor_s, f"<= {FLOOR_TARGET}", window / floor_s <= FLOOR_TARGET)
    print(f"start ratio against ver: {window / ver:.2f} (the floor: {floor_s / ver:.2f})")
    print(f"visible before painting: {median['visible'] * 1000:.0f} ms, floor "
          f"{median['floor_visible'] * 1000:.0f} ms, ratio "
          f"{median['visible'] / median['floor_visible']:.2f}")
    print(f"peak memory of the GUI process: {max(memories) / 2**20:.1f} MiB "
          f"(median {statistics.median(memories) / 2**20:.1f} MiB)")


if __name__ == "__main__":
    main()
