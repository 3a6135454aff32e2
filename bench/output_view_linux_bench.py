#!/usr/bin/env python3
"""The output view of the Linux build against the same run with no view, in the same run.

Three measures, each on a display of this benchmark's own (Xvfb), without an accessibility
bus, the run started by Enter on the window (its run button) and its end read from the log
line that follows it on the program's standard output:

- time: a child writing 64 MB of 80-byte lines, through an entry with "show_output" against the
  same entry without it (the output echoed on the console in both); rounds alternate the two,
  medians are compared. Target: at most 1.5 times the time with no view.
- memory: the program's peak resident size (VmHWM) after those 64 MB, with the view and without
  (medians; a first start, not counted, fills the font caches).
- processor: the program's processor time while its command prints a line a second for
  MEASURED seconds, with the view, against the same without it. Target: under 2% of one core.

Usage: bench/output_view_linux_bench.py --exe build/linux/app/nuvex [--rounds 5]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
import x11_windows  # noqa: E402

MEGABYTES = 64
LINE = "output line of a command that writes a lot, padded to eighty bytes in all: "
SLOW_LINES = 14
MEASURED = 10  # seconds of the slow command whose processor time is counted
KEY_RETURN = 0xFF0D
DONE = b"[RunCommand] Done"


def definition(command, view):
    entry = {"label": "Bench", "window_name": "Output bench", "button": "Run",
             "command": command, "components": [], "show_success_dialog": False}
    if view:
        entry["show_output"] = True
    return {"gui": [entry]}


def write_flood(folder):
    line = (LINE + "x" * 80)[:79] + "\n"
    count = MEGABYTES * 1024 * 1024 // len(line)
    with open(os.path.join(folder, "flood.txt"), "w") as f:
        f.write(line * count)
    return count * len(line)


def cpu_seconds(pid):
    """User and system time of the whole process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Program:
    """The program in a folder with its definition, its standard output read as it comes."""

    def __init__(self, exe, display, folder, env):
        self.display = display
        display.watch_maps()
        self.process = subprocess.Popen([exe], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.done = threading.Event()
        self.bytes = 0
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if display.wait_map(self.process.pid, time.perf_counter() + 20,
                            lambda: self.process.poll() is None) is None:
            raise RuntimeError("no window showed")
        time.sleep(0.5)  # the panel is built and painted

    def _read(self):
        tail = b""
        for chunk in iter(lambda: self.process.stdout.read1(1 << 16), b""):
            self.bytes += len(chunk)
            tail = (tail + chunk)[-4096:]
            if DONE in tail:
                self.done.set()

    def run(self, timeout):
        """Presses Enter in the window; the seconds until the run's end was logged."""
        window = self.display.shown_windows_of(self.process.pid)[0][0]
        start = time.perf_counter()
        self.display.keys(window, KEY_RETURN, pause=0.0)
        if not self.done.wait(timeout):
            raise RuntimeError("the run did not end")
        return time.perf_counter() - start

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join(5)


def in_folder(exe, display, env, command, view, files=()):
    folder = tempfile.mkdtemp(prefix="nuvex-bench-")
    for name in files:
        shutil.copy(name, folder)
    with open(os.path.join(folder, "gui_definition.json"), "w") as f:
        json.dump(definition(command, view), f)
    # The program reads the definition beside itself.
    copy = os.path.join(folder, "nuvex")
    shutil.copy2(exe, copy)
    return folder, Program(copy, display, folder, env)


def flood_round(exe, display, env, flood, view):
    folder, program = in_folder(exe, display, env, "cat flood.txt", view, [flood])
    try:
        seconds = program.run(timeout=300)
        return seconds, peak_kb(program.process.pid)
    finally:
        program.close()
        shutil.rmtree(folder, True)


def slow_round(exe, display, env, view):
    command = f"for i in $(seq 1 {SLOW_LINES}); do echo line $i; sleep 1; done"
    folder, program = in_folder(exe, display, env, command, view)
    try:
        window = display.shown_windows_of(program.process.pid)[0][0]
        display.keys(window, KEY_RETURN, pause=0.0)
        time.sleep(2)  # past the start of the run
        before = cpu_seconds(program.process.pid)
        time.sleep(MEASURED)
        return (cpu_seconds(program.process.pid) - before) / MEASURED
    finally:
        program.close()
        shutil.rmtree(folder, True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the Linux build's nuvex")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)

    xvfb, name = x11_windows.start_display()
    env = dict(os.environ, DISPLAY=name, NO_AT_BRIDGE="1", GTK_A11Y="none")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    work = tempfile.mkdtemp(prefix="nuvex-bench-flood-")
    try:
        with x11_windows.Display(name) as display:
            size = write_flood(work)
            flood = os.path.join(work, "flood.txt")
            # A first start fills the font caches, which its peak memory would count.
            flood_round(exe, display, env, flood, False)
            times = {True: [], False: []}
            peaks = {True: [], False: []}
            for _ in range(args.rounds):
                for view in (False, True):
                    seconds, peak = flood_round(exe, display, env, flood, view)
                    times[view].append(seconds)
                    peaks[view].append(peak)
            with_view, without = statistics.median(times[True]), statistics.median(times[False])
            print(f"{size / 1e6:.0f} MB of output: {with_view:.2f} s with the view, "
                  f"{without:.2f} s echoed with no view; ratio {with_view / without:.2f} "
                  f"(target <= 1.5)")
            peak_view, peak_plain = statistics.median(peaks[True]), statistics.median(peaks[False])
            print(f"peak memory after it: {peak_view / 1024:.1f} MiB with the view, "
                  f"{peak_plain / 1024:.1f} MiB with no view "
                  f"(the view's share: {(peak_view - peak_plain) / 1024:.1f} MiB)")
            busy_view = slow_round(exe, display, env, True)
            busy_plain = slow_round(exe, display, env, False)
            print(f"processor while a line a second comes: {busy_view * 100:.2f}% of a core "
                  f"with the view, {busy_plain * 100:.2f}% with no view (target < 2%)")
    finally:
        shutil.rmtree(work, True)
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
