#!/usr/bin/env python3
"""Large panels and long combo boxes on one build, driven from outside as the window tests drive it.

1. press-to-box against panel size: panels of 100, 1,000 and 5,000 text fields; a press of the
   run button greys the whole panel, runs a command that does nothing and restores the panel;
   the time from the press to the Success box. The clock starts at the press itself: on Linux
   the release of the pointer's button, which is when GTK takes the click (the driver's pauses
   between moving the pointer, pressing and releasing come before it), on Windows the click
   message sent to the button. It stops when the driver first sees the box, before it reads
   the box's texts (on Linux through AT-SPI, so the time includes the program's answering the
   driver, which it does only once it has handled what the press left it to do).
2. start against combo items: one combo box of 600 to 10,000 items; the time from starting the
   process to its window shown and answering (on Linux: shown and its main thread idle, without
   an accessibility bus, as bench/window_start_linux_bench.py measures it).

Each figure is the median of a few rounds, printed with its ratio to the smallest size of the
same run (time linear in the size gives a ratio about the size's ratio, or less).

Usage: bench/big_panel_bench.py build/linux
       bench/big_panel_bench.py build/windows     (needs an X display: DISPLAY)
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
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

PANEL_SIZES = (100, 1000, 5000)
COMBO_ITEMS = (600, 2000, 5000, 10000)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (build/linux or build/windows)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--panel-sizes", type=int, nargs="*", default=PANEL_SIZES)
    parser.add_argument("--combo-items", type=int, nargs="*", default=COMBO_ITEMS)
    return parser.parse_args()


def make_driver(build):
    if os.path.exists(os.path.join(build, "wine-run")):
        from driver_wine import Driver
    else:
        from driver_atspi import Driver
    return Driver(build)


def panel_definition(size):
    components = [{"type": "text", "label": f"Field {n}", "id": f"f{n}"} for n in range(size)]
    # Every field is used in the command; empty, they add nothing to it.
    command = "exit 0 " + "".join(f"%f{n}%" for n in range(size))
    return {"gui": [{"label": "Big", "command": command, "components": components}]}


def combo_definition(items):
    combo = {"type": "combo", "label": "Pick", "id": "p",
             "items": [{"label": f"item {n}"} for n in range(items)]}
    return {"gui": [{"label": "Long", "command": "exit 0 %p%", "components": [combo]}]}


def prepared(driver, definition):
    folder = tempfile.mkdtemp(prefix="nuvex-big-bench-")
    driver.install(folder)
    with open(os.path.join(folder, "gui_definition.json"), "w", encoding="utf-8") as f:
        json.dump(definition, f)
    return folder


def finish(driver):
    driver.close()
    code, out = driver.wait_exit(120)
    if code != 0:
        sys.exit(f"the program ended with {code}: {out[-2000:]}")


def press_to_box(driver, folder):
    driver.start(folder)
    driver.wait_window(timeout=300)
    press = driver.clicker("Run", linger=False)
    pressed = press()
    box = driver.box(timeout=300)
    seconds = driver.box_seen - pressed
    if box != ("Success", "Success!"):
        sys.exit(f"no Success box after the press: {box}")
    driver.answer_box()
    finish(driver)
    return seconds


def start_time(driver, folder):
    if driver.platform == "linux":
        return settled_start(driver, folder)
    started = time.perf_counter()
    driver.start(folder)
    driver.wait_window(timeout=300)
    if not driver.responds(300):
        sys.exit("the window did not answer")
    seconds = time.perf_counter() - started
    finish(driver)
    return seconds


def settled_start(driver, folder):
    """On Linux, from the start to the window mapped and its main thread idle, as the start-up
    benchmark measures it: through AT-SPI the time would be mostly the accessibility client's,
    which copies every item of the list."""
    import window_start_linux_bench as startup
    import x11_windows
    with x11_windows.Display(os.environ["DISPLAY"]) as display:
        run = startup.one_run(display, [os.path.join(folder, driver.program_name)], folder,
                              quiet_env())
    if run is None:
        sys.exit("the window did not show")
    return run[0]


def quiet_env():
    """The program's environment without an accessibility bus."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
    env.update(NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory", GDK_BACKEND="x11")
    return env


def drop_down_time(driver, folder):
    """On Linux, from Alt+Down on the settled window to its drop-down shown and painted."""
    import window_start_linux_bench as startup
    import x11_windows
    alt, down = 0xFFE9, 0xFF54  # X keysyms
    with x11_windows.Display(os.environ["DISPLAY"]) as display:
        display.watch_maps()
        started = time.perf_counter()
        process = subprocess.Popen([os.path.join(folder, driver.program_name)], cwd=folder,
                                   env=quiet_env(), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        alive = lambda: process.poll() is None  # noqa: E731
        try:
            mapped = display.wait_map(process.pid, started + 60, alive)
            if mapped is None or startup.settled(process.pid, mapped, 120) is None:
                sys.exit("the window did not show")
            window = display.shown_windows_of(process.pid)[0][0]
            display.keys(window)  # the keyboard's focus, before the clock starts
            pressed = time.perf_counter()
            display.keys(window, alt, down, pause=0.01)
            shown = display.wait_map(process.pid, pressed + 120, alive, popups=True)
            done = startup.settled(process.pid, shown, 120) if shown is not None else None
            if done is None:
                sys.exit("the drop-down did not show")
            return max(done, shown) - pressed
        finally:
            process.terminate()
            process.communicate()


def measure(driver, sizes, definition_of, timed, rounds):
    medians = {}
    for size in sizes:
        folder = prepared(driver, definition_of(size))
        try:
            medians[size] = statistics.median(timed(driver, folder) for _ in range(rounds))
        finally:
            shutil.rmtree(folder, True)
    return medians


def report(title, unit, medians):
    smallest = min(medians)
    print(title)
    for size, seconds in sorted(medians.items()):
        print(f"  {size:>6} {unit}: {seconds * 1000:8.0f} ms, ratio {seconds / medians[smallest]:6.2f}"
              f" (size ratio {size / smallest:.1f})")


def main():
    args = parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("big_panel_bench needs an X display (DISPLAY), for example Xvfb")
    driver = make_driver(args.build)
    try:
        # Warm-up: the caches, and the Wine prefix on the Windows build.
        folder = prepared(driver, panel_definition(10))
        press_to_box(driver, folder)
        shutil.rmtree(folder, True)
        panels = measure(driver, args.panel_sizes, panel_definition, press_to_box, args.rounds)
        combos = measure(driver, args.combo_items, combo_definition, start_time, args.rounds)
        drops = (measure(driver, args.combo_items, combo_definition, drop_down_time, args.rounds)
                 if driver.platform == "linux" else None)
    finally:
        driver.stop()
    build = os.path.basename(os.path.normpath(args.build))
    report(f"press to box against panel size ({build} build, text fields):", "fields", panels)
    report(f"start against combo items ({build} build, one combo box):", "items", combos)
    if drops:
        report(f"drop-down against combo items ({build} build, Alt+Down to painted):", "items",
               drops)


if __name__ == "__main__":
    main()
