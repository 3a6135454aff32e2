#!/usr/bin/env python3
"""Start-up of the Linux build's window against `yad --form`, in the same run.

Both programs show a form of the same 20 fields (text, combo box, check box and integer, five
times over) on a display of this benchmark's own (Xvfb), without an accessibility bus. Each run
is timed from just before the process starts to the moment its window is shown: mapped, and the
program's main thread done with the work that followed (painting, the last fields), found as
the last time that thread used the processor before it sat idle for a while. The time to the
map alone is printed beside it. Rounds alternate the two programs; medians are compared.
Target: Nuvex's time at most yad's (ratio <= 1). Peak memory (VmHWM) of both is printed.

Usage: bench/window_start_linux_bench.py --exe build/linux/app/nuvex [--rounds 25]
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
import x11_windows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_summary import record  # noqa: E402
from process_stats import peak_kb  # noqa: E402

TITLE = "Twenty fields"
ITEMS = ["Fast", "Balanced", "Thorough"]
QUIET = 0.25  # seconds without the processor that count as waiting for the user


def fields():
    """(kind, label) of the 20 fields."""
    kinds = ["text", "combo", "check", "int"]
    return [(kinds[i % 4], f"{kinds[i % 4].capitalize()} field {i + 1}") for i in range(20)]


def nuvex_definition():
    components = []
    for i, (kind, label) in enumerate(fields()):
        component = {"type": kind, "label": label, "id": f"f{i + 1}"}
        if kind == "combo":
            component["items"] = [{"label": item} for item in ITEMS]
        if kind == "int":
            component.update({"min": 0, "max": 100, "default": 5})
        components.append(component)
    command = "echo " + " ".join(f"%f{i + 1}%" for i in range(len(components)))
    return {"gui": [{"label": "Start-up", "window_name": TITLE, "button": "Run",
                     "command": command, "components": components}]}


def yad_command():
    shapes = {"text": "", "combo": ":CB", "check": ":CHK", "int": ":NUM"}
    values = {"text": "", "combo": "!".join(ITEMS), "check": "FALSE", "int": "5!0..100!1"}
    command = ["yad", "--form", f"--title={TITLE}", "--button=Run:0"]
    command += [f"--field={label}{shapes[kind]}" for kind, label in fields()]
    return command + [values[kind] for kind, _ in fields()]


def cpu_ns(pid):
    """Nanoseconds the process's main thread has run so far."""
    with open(f"/proc/{pid}/schedstat") as stats:
        return int(stats.read().split()[0])


def settled(pid, since, timeout=20):
    """The perf_counter time at which the main thread last ran before it stayed idle for
    QUIET seconds."""
    last, last_change = cpu_ns(pid), since
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        time.sleep(0.001)
        now, used = time.perf_counter(), cpu_ns(pid)
        if used != last:
            last, last_change = used, now
        elif now - last_change >= QUIET:
            return last_change
    return None


def one_run(display, command, cwd, env):
    """(seconds to shown, seconds to mapped, peak KB), or None with the reason when no window
    showed."""
    display.watch_maps()
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    mapped = display.wait_map(process.pid, start + 20, lambda: process.poll() is None)
    try:
        if mapped is None:
            return None
        done = settled(process.pid, mapped)
        if done is None:
            return None
        peak = peak_kb(process.pid)
        return max(done, mapped) - start, mapped - start, peak
    finally:
        process.terminate()
        _, stderr = process.communicate()
        if mapped is None:
            reason = stderr.decode(errors="replace").strip()
            print(f"  {os.path.basename(command[0])} showed no window "
                  f"(exit {process.returncode}): {reason[-500:]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the Linux build's nuvex")
    parser.add_argument("--rounds", type=int, default=25)
    args = parser.parse_args()

    server, name = x11_windows.start_display()
    folder = tempfile.mkdtemp(prefix="nuvex-start-bench-")
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env.update(DISPLAY=name, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory",
                   GDK_BACKEND="x11")
        exe = os.path.join(folder, "nuvex")
        shutil.copy2(args.exe, exe)
        with open(os.path.join(folder, "gui_definition.json"), "w") as f:
            json.dump(nuvex_definition(), f, indent=4)
        programs = {"nuvex": [exe], "yad --form": yad_command()}
        results = {program: [] for program in programs}
        with x11_windows.Display(name) as display:
            # The first run of each warms the caches (and tells whether it shows a window).
            failed = {program for program, command in programs.items()
                      if one_run(display, command, folder, env) is None}
            for round_number in range(args.rounds):
                order = list(programs) if round_number % 2 == 0 else list(programs)[::-1]
                for program in order:
                    if program not in failed:
                        results[program].append(one_run(display, programs[program], folder,
                                                        env))
            for program in programs:
                results[program] = [run for run in results[program] if run is not None]
        report(results)
        return 0 if all(results.values()) else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        server.terminate()
        server.wait()


def report(results):
    medians = {}
    print(f"window start-up, {len(fields())} fields, Linux build on Xvfb:")
    for program, runs in results.items():
        if not runs:
            print(f"  {program}: no window in any round")
            continue
        shown, mapped, peak = (statistics.median(column) for column in zip(*runs))
        medians[program] = shown, mapped, peak
        print(f"  {program}: shown after {shown * 1000:.0f} ms (mapped after "
              f"{mapped * 1000:.0f} ms), peak memory {peak / 1024:.1f} MB "
              f"(median of {len(runs)} rounds)")
    if len(medians) == 2:
        ours, theirs = medians["nuvex"], medians["yad --form"]
        print(f"  ratio nuvex / yad: shown {ours[0] / theirs[0]:.2f} (target <= 1), mapped "
              f"{ours[1] / theirs[1]:.2f}, peak memory {ours[2] / theirs[2]:.2f}")
        record(f"window start-up, {len(fields())} fields (Linux)", f"{ours[0] * 1000:.0f} ms",
               f"yad --form {theirs[0] * 1000:.0f} ms", ours[0] / theirs[0], "<= 1",
               ours[0] / theirs[0] <= 1)


if __name__ == "__main__":
    sys.exit(main())
