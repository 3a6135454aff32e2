#!/usr/bin/env python3
"""The output view of one build against the same run with no view, in the same run.

Four measures, the run started on the window (Enter on the Linux build, a click of its run
button under Wine) and its end read from the log line that follows it on the program's standard
output:

- time: a child writing 64 MB of 80-byte lines, through an entry with "show_output" against the
  same entry without it (the output echoed on the console in both); rounds alternate the two,
  medians are compared. Target: at most 1.5 times the time with no view.
- memory: the program's peak resident size once those 64 MB went through, with the view and
  without (medians; a first start, not counted, fills the caches). On Windows it is the peak
  resident size (VmHWM) of the Linux process that runs nuvex.exe under Wine, which is what its
  peak working set counts. Target: under the peak with no view + 16 MiB.
- long lines: the view's time a megabyte, with 16 MB of lines of 60,000 bytes against 16 MB of
  80-byte lines (medians of alternating rounds). Target: at most 1.5 times.
- processor: the program's processor time while its command prints a line a second for
  MEASURED seconds, with the view, against the same without it (medians of SLOW_ROUNDS runs
  of each). Target: under 2% of one core.
  On Windows it is that of the Linux process that runs nuvex.exe (what the Wine server spends
  answering it is not counted).

The Linux build runs on a display of this benchmark's own (Xvfb) without an accessibility bus;
the Windows build under Wine on the display DISPLAY names.

Usage: bench/output_view_bench.py build/linux [--rounds 5]
       bench/output_view_bench.py build/windows   (needs an X display: DISPLAY)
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
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_windows  # noqa: E402
from bench_summary import record  # noqa: E402
from process_stats import peak_kb  # noqa: E402

MEGABYTES = 64
LINE = "output line of a command that writes a lot, padded to eighty bytes in all: "
SLOW_LINES = 14
MEASURED = 10  # seconds of the slow command whose processor time is counted
SLOW_ROUNDS = 3  # slow runs of each kind, the median taken
KEY_RETURN = 0xFF0D
DONE = b"[RunCommand] Done"
TIME_TARGET = 1.5
LONG_LINE = 60000  # bytes, the line feed included
LONG_MEGABYTES = 16
LONG_TARGET = 1.5
CPU_TARGET = 0.02
MEMORY_SLACK_MIB = 16


def definition(command, view):
    entry = {"label": "Bench", "window_name": "Output bench", "button": "Run",
             "command": command, "components": [], "show_success_dialog": False}
    if view:
        entry["show_output"] = True
    return {"gui": [entry]}


def write_flood(folder, megabytes=MEGABYTES, length=80):
    line = (LINE * (length // len(LINE) + 2))[:length - 1] + "\n"
    count = megabytes * 1024 * 1024 // len(line)
    with open(os.path.join(folder, "flood.txt"), "w", newline="\n") as f:
        f.write(line * count)
    return count * len(line)


def cpu_seconds(pid):
    """User and system time of the whole process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class LinuxProgram:
    """The Linux build in a folder with its definition, its standard output read as it comes."""

    flood_command = "cat flood.txt"
    slow_command = f"for i in $(seq 1 {SLOW_LINES}); do echo line $i; sleep 1; done"

    def __init__(self, build, display, env):
        self.exe = os.path.join(build, "app", "nuvex")
        self.display, self.env = display, env

    def start(self, folder):
        # The program reads the definition beside itself.
        copy = os.path.join(folder, "nuvex")
        shutil.copy2(self.exe, copy)
        self.display.watch_maps()
        self.process = subprocess.Popen([copy], cwd=folder, env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.done = threading.Event()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if self.display.wait_map(self.pid, time.perf_counter() + 20,
                                 lambda: self.process.poll() is None) is None:
            raise RuntimeError("no window showed")
        time.sleep(0.5)  # the panel is built and painted

    def _read(self):
        tail = b""
        for chunk in iter(lambda: self.process.stdout.read1(1 << 16), b""):
            tail = (tail + chunk)[-4096:]
            if DONE in tail:
                self.done.set()

    def press(self):
        window = self.display.shown_windows_of(self.pid)[0][0]
        self.display.keys(window, KEY_RETURN, pause=0.0)

    def ended(self, timeout):
        return self.done.wait(timeout)

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join(5)


class WineProgram:
    """The Windows build under Wine, driven by the window driver; its standard output goes to a
    file, read for the run's end. Its processor time and peak memory are those of the Linux
    process that runs nuvex.exe."""

    flood_command = "type flood.txt"
    # "%%" is a literal "%" in a command; Wine's cmd takes a block after "@" for a command.
    slow_command = (f"for /L %%i in (1,1,{SLOW_LINES}) do (echo line %%i& "
                    "ping -n 2 127.0.0.1 >nul)")

    def __init__(self, build):
        from driver_wine import Driver
        self.driver = Driver(build)

    def start(self, folder):
        self.driver.install(folder)
        self.driver.start(folder)
        self.driver.wait_window(timeout=120)
        if not self.driver.wait_shown("Run", timeout=60):
            raise RuntimeError("the run button did not show")
        self.driver.wait_settled(timeout=60)
        self.pid = self._unix_pid(folder)
        self.press = self.driver.clicker("Run")

    @staticmethod
    def _unix_pid(folder):
        """Wine names the process by the path of its executable (the Unix or the Windows one)."""
        exe = os.path.join(folder, "nuvex.exe")
        names = {exe.lower(), ("Z:" + exe.replace("/", "\\")).lower()}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    first = f.read().split(b"\0")[0].decode("utf-8", "replace").lower()
            except OSError:
                continue
            if first.strip() in names:
                return int(entry)
        raise RuntimeError("the Linux process of nuvex.exe was not found")

    def ended(self, timeout):
        out = self.driver._stdout
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            size = os.fstat(out.fileno()).st_size
            if DONE in os.pread(out.fileno(), 4096, max(0, size - 4096)):
                return True
            time.sleep(0.002)
        return False

    def close(self):
        self.driver.close()
        self.driver.wait_exit(60)

    def stop(self):
        self.driver.stop()


def prepared(command, view, files=()):
    folder = tempfile.mkdtemp(prefix="nuvex-view-bench-")
    for name in files:
        shutil.copy(name, folder)
    with open(os.path.join(folder, "gui_definition.json"), "w") as f:
        json.dump(definition(command, view), f)
    return folder


def flood_round(program, flood, view):
    folder = prepared(program.flood_command, view, [flood])
    try:
        program.start(folder)
        start = time.perf_counter()
        program.press()
        if not program.ended(300):
            raise RuntimeError("the run did not end")
        seconds = time.perf_counter() - start
        return seconds, peak_kb(program.pid)
    finally:
        program.close()
        shutil.rmtree(folder, True)


def slow_round(program, view):
    folder = prepared(program.slow_command, view)
    try:
        program.start(folder)
        program.press()
        time.sleep(2)  # past the start of the run
        before = cpu_seconds(program.pid)
        time.sleep(MEASURED)
        busy = (cpu_seconds(program.pid) - before) / MEASURED
        # Closed while its command runs, the window would ask whether to stop it.
        if not program.ended(60):
            raise RuntimeError("the slow run did not end")
        return busy
    finally:
        program.close()
        shutil.rmtree(folder, True)


def long_line_rounds(program, rounds, work):
    """The view's time for LONG_MEGABYTES of LONG_LINE-byte lines against the same of 80-byte
    lines (medians, the two alternating): its cost per megabyte with each."""
    floods = {}
    for length in (80, LONG_LINE):
        folder = os.path.join(work, f"lines-{length}")
        os.mkdir(folder)
        floods[length] = (os.path.join(folder, "flood.txt"),
                          write_flood(folder, LONG_MEGABYTES, length))
    times = {80: [], LONG_LINE: []}
    for _ in range(rounds):
        for length in times:
            times[length].append(flood_round(program, floods[length][0], True)[0])
    return {length: statistics.median(times[length]) / (floods[length][1] / 2**20)
            for length in times}


def measure(program, rounds, work):
    size = write_flood(work)
    flood = os.path.join(work, "flood.txt")
    # A first start fills the caches (and the Wine prefix), which its peak memory would count.
    flood_round(program, flood, False)
    times = {True: [], False: []}
    peaks = {True: [], False: []}
    for _ in range(rounds):
        for view in (False, True):
            seconds, peak = flood_round(program, flood, view)
            times[view].append(seconds)
            peaks[view].append(peak)
    # At these rates a run counts a dozen or two clock ticks, so one run is noisy: the median of
    # a few, the two kinds alternating, is the figure.
    slow = {True: [], False: []}
    for _ in range(SLOW_ROUNDS):
        for view in (True, False):
            slow[view].append(slow_round(program, view))
    busy = {view: statistics.median(slow[view]) for view in slow}
    per_mb = long_line_rounds(program, rounds, work)
    return size, times, peaks, busy, per_mb


def report(build, size, times, peaks, busy, per_mb):
    with_view, without = statistics.median(times[True]), statistics.median(times[False])
    ratio = with_view / without
    print(f"{size / 1e6:.0f} MB of output: {with_view:.2f} s with the view, "
          f"{without:.2f} s echoed with no view; ratio {ratio:.2f} (target <= {TIME_TARGET})")
    record(f"output view, {MEGABYTES} MB vs no view ({build})", f"{with_view * 1000:.0f} ms",
           f"no view {without * 1000:.0f} ms", ratio, f"<= {TIME_TARGET}", ratio <= TIME_TARGET)
    peak_view = statistics.median(peaks[True]) / 1024
    peak_plain = statistics.median(peaks[False]) / 1024
    print(f"peak memory after it: {peak_view:.1f} MiB with the view, {peak_plain:.1f} MiB with "
          f"no view (the view's share: {peak_view - peak_plain:.1f} MiB; target < no view + "
          f"{MEMORY_SLACK_MIB} MiB)")
    record(f"output view peak memory after {MEGABYTES} MB ({build})", f"{peak_view:.1f} MiB",
           f"no view {peak_plain:.1f} MiB", peak_view / peak_plain,
           f"< no view + {MEMORY_SLACK_MIB} MiB", peak_view < peak_plain + MEMORY_SLACK_MIB)
    print(f"processor while a line a second comes: {busy[True] * 100:.2f}% of a core with the "
          f"view, {busy[False] * 100:.2f}% with no view (target < {CPU_TARGET * 100:.0f}%)")
    record(f"output view CPU at a line a second ({build})", f"{busy[True] * 100:.2f}%",
           f"no view {busy[False] * 100:.2f}%", busy[True], f"< {CPU_TARGET}",
           busy[True] < CPU_TARGET)
    long_ratio = per_mb[LONG_LINE] / per_mb[80]
    print(f"the view's time a megabyte: {per_mb[LONG_LINE] * 1000:.0f} ms with lines of "
          f"{LONG_LINE:,} bytes, {per_mb[80] * 1000:.0f} ms with lines of 80; ratio "
          f"{long_ratio:.2f} (target <= {LONG_TARGET})")
    record(f"output view a MB, {LONG_LINE:,}-byte vs 80-byte lines ({build})",
           f"{per_mb[LONG_LINE] * 1000:.0f} ms", f"80-byte lines {per_mb[80] * 1000:.0f} ms",
           long_ratio, f"<= {LONG_TARGET}", long_ratio <= LONG_TARGET)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (build/linux or build/windows)")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="nuvex-view-bench-flood-")
    try:
        if os.path.exists(os.path.join(build, "wine-run")):
            if not os.environ.get("DISPLAY"):
                sys.exit("output_view_bench needs an X display (DISPLAY) for the Windows build")
            program = WineProgram(build)
            try:
                results = measure(program, args.rounds, work)
            finally:
                program.stop()
            report("Windows build", *results)
            return
        xvfb, name = x11_windows.start_display()
        env = dict(os.environ, DISPLAY=name, NO_AT_BRIDGE="1", GTK_A11Y="none")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        try:
            with x11_windows.Display(name) as display:
                results = measure(LinuxProgram(build, display, env), args.rounds, work)
        finally:
            xvfb.terminate()
            xvfb.wait()
        report("Linux build", *results)
    finally:
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main()
