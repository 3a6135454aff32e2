"""Whole-process cost of `merge` on the Linux build.

Merges a definition of about 900 KB into a 19 MB executable and compares the time with `cat`
writing the same bytes into a file, in the same run (target: at most 2). Peak memory of the
merge is measured for executables of 4, 19 and 38 MB, of which only the JSON may be held,
so it should stay under 20 MB and not grow with the executable.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

MB = 1024 * 1024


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
        print("definition: %d bytes, executable: %d bytes" %
              (os.path.getsize(json_path), os.path.getsize(exe)))
        print("merge median %.4f s, cat median %.4f s, ratio %.2f (target <= 2)" %
              (merge_s, cat_s, merge_s / cat_s))

        for size in (4 * MB, 19 * MB, 38 * MB):
            grown = padded_executable(args.exe, folder, size)
            kb = peak_kb([grown, "merge", "-f", "-j", json_path, "-e", out])
            print("peak memory of merge with a %d MB executable: %.1f MB (target < 20)" %
                  (size // MB, kb / 1024))
    finally:
        shutil.rmtree(folder, True)


if __name__ == "__main__":
    main()
