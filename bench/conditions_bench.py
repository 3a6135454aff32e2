#!/usr/bin/env python3
"""Fields that follow others, on one build, against the same panel without conditions.

A panel of 10 check boxes and 2,000 text fields: field n follows check box n % 10
("enable_when" it is checked), and check boxes 1 to 9 follow check box 0, so unchecking box 0
greys every field through the chains.

1. click against press: the time from the click that unchecks box 0 to the window painted
   again (the paint comes after the click in the display's order, so after every field is
   greyed), against the run button's press path on the same panel, which greys the whole panel,
   runs a command that does nothing and restores it (press to Success box, as
   big_panel_bench.py measures it). Target: at most 1.2x.
2. start with conditions against start without: the same panel with and without the
   "enable_when" keys, from the process start to its window shown and settled (as
   big_panel_bench.py measures it). Target: at most 1.1x.

Each figure is the median of a few rounds.

Usage: bench/conditions_bench.py build/linux
       bench/conditions_bench.py build/windows     (needs an X display: DISPLAY)
"""
import argparse
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import big_panel_bench as big  # noqa: E402
from bench_summary import record  # noqa: E402

FIELDS = 2000
SWITCHES = 10


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (build/linux or build/windows)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--fields", type=int, default=FIELDS)
    return parser.parse_args()


def checked(switch):
    return {"id": f"s{switch}", "empty": False}


def panel_definition(fields, conditions=True):
    switches = [{"type": "check", "label": f"Switch {k}", "id": f"s{k}", "default": True}
                for k in range(SWITCHES)]
    texts = [{"type": "text", "label": f"Field {n}", "id": f"f{n}"} for n in range(fields)]
    if conditions:
        for k in range(1, SWITCHES):
            switches[k]["enable_when"] = checked(0)
        for n, text in enumerate(texts):
            text["enable_when"] = checked(n % SWITCHES)
    components = switches + texts
    # What follows "||" never runs: the command only exits.
    command = "exit 0 || " + "".join(f"%{c['id']}%" for c in components)
    return {"gui": [{"label": "Follow", "command": command, "components": components}]}


def click_to_paint(driver, folder, verify=False):
    driver.start(folder)
    driver.wait_window(timeout=300)
    click = driver.clicker("Switch 0", linger=False)
    clicked = click()
    if not driver.paints(300):
        sys.exit("no paint after the click")
    seconds = time.perf_counter() - clicked
    # Reading every control back costs far more than the click; the small panel shows that the
    # click greys what it should.
    if verify and any(c["enabled"] for c in driver.controls() if c["kind"] == "entry"):
        sys.exit(f"a field is still enabled after the click: {driver.controls()}")
    big.finish(driver)
    return seconds


def median_of(driver, definition, timed, rounds):
    folder = big.prepared(driver, definition)
    try:
        return statistics.median(timed(driver, folder) for _ in range(rounds))
    finally:
        shutil.rmtree(folder, True)


def row(measure, value, baseline_name, baseline, target):
    ratio = value / baseline
    print(f"  {measure}: {value * 1000:.0f} ms; {baseline_name}: {baseline * 1000:.0f} ms; "
          f"ratio {ratio:.2f} (target <= {target}x)")
    record(measure, f"{value * 1000:.0f} ms", f"{baseline_name} {baseline * 1000:.0f} ms", ratio,
           f"<= {target}x", ratio <= target)


def main():
    args = parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("conditions_bench needs an X display (DISPLAY), for example Xvfb")
    driver = big.make_driver(args.build)
    following = panel_definition(args.fields)
    try:
        # Warm-up: the caches, and the Wine prefix on the Windows build.
        median_of(driver, panel_definition(10),
                  lambda d, folder: click_to_paint(d, folder, verify=True), 1)
        click = median_of(driver, following, click_to_paint, args.rounds)
        press = median_of(driver, following, big.press_to_box, args.rounds)
        with_conditions = median_of(driver, following, big.start_time, args.rounds)
        without = median_of(driver, panel_definition(args.fields, conditions=False),
                            big.start_time, args.rounds)
    finally:
        driver.stop()
    build = os.path.basename(os.path.normpath(args.build))
    print(f"fields that follow others ({build} build, {args.fields} fields):")
    row(f"click greying {args.fields} fields ({build})", click, "press path", press, 1.2)
    row(f"start with {args.fields} conditions ({build})", with_conditions, "without",
        without, 1.1)


if __name__ == "__main__":
    main()
