"""Whole-process cost of `merge` on the Linux build.

Merges a definition of about 900 KB into a 19 MB executable and compares the time with `cat`
writing the same bytes into a file, in the same run: timed from here (target: at most 1.25) and,
when hyperfine is installed, by `hyperfine -N`, with no shell or interpreter start around either
(target: at most 2). Peak memory of the merge is measured for executables of 4, 19 and 38 MB, of
which only the JSON may be held, so it should stay under 8 MB and not grow with the executable.
"""
import argparse
import json
import os
import shutil
import sys
import statistics
import subprocess
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_summary import record  # noqa: E402

MB = 1024 * 1024
RATIO_TARGET = 1.25
HYPERFINE_TARGET = 2.0
PEAK_TARGET_MB = 8
# "Flat": the peak may not follow the executable's size.
PEAK_GROWTH_TARGET_MB = 1


def padded_executable(program, folder, size):
    """A copy of the program grown to `size` bytes; bytes after the image do not stop it."""
    path = os.path.join(folder, "nuvex-%dmb" % (size // MB))
    shutil.copy2(program, path)
    with open(path, "ab") as f:
        f.write(os.urandom(size - os.path.getsize(path)))
    return path


def definition(folder, size):
    components = []
    i = 0
    while len(json.dumps(components)) < size:
        components.append({"type": "text", "label": "Field %d" % i, "id": "field_%d" % i,
                           "default": "x" * 40, "tooltip": "Tooltip of field %d" % i})
        i += 1
    path = os.path.join(folder, "definition.json")
    with open(path, "w") as f:
        json.dump({"gui": [{"label": "Big", "command": "echo", "components": components}]}, f)
    return path


def timed(command, output=None):
    """Wall time of the command; with `output`, its standard output replaces that file, and
    opening (truncating) the file counts, as the merge's replacing of its output does."""
    start = time.perf_counter()
    if output:
        with open(output, "wb") as sink:
            subprocess.run(command, check=True, stdout=sink)
    else:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def hyperfine_means(commands, runs):
    """Mean seconds of each (command, output file or None) timed by hyperfine without a shell;
    hyperfine truncates the output file for every run. None without hyperfine."""
    if not shutil.which("hyperfine"):
        return None
    means = []
    for command, output in commands:
        with tempfile.NamedTemporaryFile(suffix=".json") as report:
            subprocess.run(["hyperfine", "-N", "--warmup", "3", "--runs", str(runs),
                            "--output", output or "null", "--export-json", report.name,
                            " ".join(command)], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            means.append(json.load(open(report.name))["results"][0]["mean"])
    return means


def peak_kb(command):
    with tempfile.NamedTemporaryFile() as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, check=True,
                       stdout=subprocess.DEVNULL)
        return int(open(report.name).read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="the Linux build's nuvex")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="nuvex-bench-")
    try:
        json_path = definition(folder, 900 * 1000)
        exe = padded_executable(args.exe, folder, 19 * MB)
        out = os.path.join(folder, "merged")
        copy = os.path.join(folder, "copy")
        merge = [exe, "merge", "-f", "-j", json_path, "-e", out]

        merge_times, cat_times = [], []
        for _ in range(args.runs):
            merge_times.append(timed(merge))
            cat_times.append(timed(["cat", exe, json_path], output=copy))
        merge_s, cat_s = statistics.median(merge_times), statistics.median(cat_times)
        ratio = merge_s / cat_s
        print("definition: %d bytes, executable: %d bytes" %
              (os.path.getsize(json_path), os.path.getsize(exe)))
        print("merge median %.4f s, cat median %.4f s, ratio %.2f (target <= %.2f)" %
              (merge_s, cat_s, ratio, RATIO_TARGET))
        record("merge, 19 MB exe + 900 KB JSON", "%.1f ms" % (merge_s * 1000),
               "cat to a file %.1f ms" % (cat_s * 1000), ratio, "<= %.2f" % RATIO_TARGET,
               ratio <= RATIO_TARGET)

        means = hyperfine_means([(merge, None), (["cat", exe, json_path], copy)],
                                max(args.runs, 30))
        if means is None:
            print("hyperfine is not installed: scripts/setup installs it")
        else:
            ratio = means[0] / means[1]
            print("hyperfine -N: merge mean %.4f s, cat mean %.4f s, ratio %.2f (target <= %.1f)"
                  % (means[0], means[1], ratio, HYPERFINE_TARGET))
            record("merge under hyperfine -N", "%.1f ms" % (means[0] * 1000),
                   "cat to a file %.1f ms" % (means[1] * 1000), ratio,
                   "<= %.1f" % HYPERFINE_TARGET, ratio <= HYPERFINE_TARGET)

        peaks = {}
        for size in (4 * MB, 19 * MB, 38 * MB):
            grown = padded_executable(args.exe, folder, size)
            peaks[size] = peak_kb([grown, "merge", "-f", "-j", json_path, "-e", out]) / 1024
            print("peak memory of merge with a %d MB executable: %.1f MB (target < %d)" %
                  (size // MB, peaks[size], PEAK_TARGET_MB))
            record("merge peak memory, %d MB exe" % (size // MB), "%.1f MB" % peaks[size],
                   "%d MB" % PEAK_TARGET_MB, peaks[size] / PEAK_TARGET_MB,
                   "< %d MB" % PEAK_TARGET_MB, peaks[size] < PEAK_TARGET_MB)
        growth = max(peaks.values()) - min(peaks.values())
        record("merge peak memory growth, 4 to 38 MB exe", "%.1f MB" % growth,
               "%d MB" % PEAK_GROWTH_TARGET_MB, growth / PEAK_GROWTH_TARGET_MB,
               "< %d MB (flat)" % PEAK_GROWTH_TARGET_MB, growth < PEAK_GROWTH_TARGET_MB)
    finally:
        shutil.rmtree(folder, True)


if __name__ == "__main__":
    main()
