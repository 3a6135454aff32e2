#!/usr/bin/env python3
"""A Tab press against the number of fields, on the Windows build under Wine, in one run.

A panel of 300 text fields and one of 3,000, in a scroll view (the window is taller than the
screen): Tab is pressed down the panel, past the view's end so that the view follows the focus,
and each press is timed from the key sent to the focus moved and the window settled (answering,
nothing left to paint). The median of the presses past the first screenful is compared between
the two panels. Target: a press on 3,000 fields at most 2x one on 300 fields. The time the
window takes to open is printed beside it.

Usage: bench/tab_bench.py build/windows      (needs an X display: DISPLAY)
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_summary import record  # noqa: E402

SIZES = (300, 3000)
PRESSES = 60
SKIPPED = 20  # the first presses, before the view scrolls
TARGET = 2.0
VK_TAB = 0x09


def panel_definition(size):
    components = [{"type": "text", "label": f"Field {n}", "id": f"f{n}"} for n in range(size)]
    command = "exit 0 " + "".join(f"%f{n}%" for n in range(size))
    return {"gui": [{"label": "Big", "command": command, "components": components}]}


def measure(driver, size, presses=PRESSES):
    folder = tempfile.mkdtemp(prefix="nuvex-tab-bench-")
    try:
        driver.install(folder)
        with open(os.path.join(folder, "gui_definition.json"), "w", encoding="utf-8") as f:
            json.dump(panel_definition(size), f)
        started = time.perf_counter()
        driver.start(folder)
        driver.wait_window(timeout=300)
        opened = driver.wait_settled(300) - started
        focus = lambda: driver.ask("focus", driver.hwnd).get("focus")  # noqa: E731
        times = []
        for _ in range(presses):
            before = focus()
            pressed = time.perf_counter()
            driver.ask("key", VK_TAB)
            while focus() == before:
                if time.perf_counter() - pressed > 30:
                    sys.exit("Tab did not move the focus")
            times.append(driver.wait_settled(30) - pressed)
        driver.close()
        driver.wait_exit(120)
        return statistics.median(times[SKIPPED:] or times), opened
    finally:
        shutil.rmtree(folder, True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the Windows build folder (build/windows)")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.build, "wine-run")):
        sys.exit("tab_bench times the Windows build (under Wine)")
    if not os.environ.get("DISPLAY"):
        sys.exit("tab_bench needs an X display (DISPLAY), for example Xvfb")
    from driver_wine import Driver
    driver = Driver(args.build)
    try:
        measure(driver, 10, presses=5)  # warm-up: the Wine prefix and the caches
        results = {size: measure(driver, size) for size in SIZES}
    finally:
        driver.stop()
    small, large = SIZES
    for size, (press, opened) in results.items():
        print(f"  {size:>5} fields: Tab {press * 1000:6.1f} ms a press, window open {opened:5.2f} s")
    ratio = results[large][0] / results[small][0]
    met = ratio <= TARGET
    print(f"Tab press, {large} against {small} fields: ratio {ratio:.2f} (target <= {TARGET})"
          f" {'met' if met else 'MISSED'}")
    record(f"Tab press, {large:,} fields (windows)", f"{results[large][0] * 1000:.1f} ms",
           f"{small} fields {results[small][0] * 1000:.1f} ms", ratio, f"<= {TARGET}", met)


if __name__ == "__main__":
    main()
