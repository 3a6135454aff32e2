#!/usr/bin/env python3
"""Checks that every GTK entry point of an executable has a frame description entry.

    check_entry_frames.py --nm nm --readelf readelf --exe nuvex

The entry points (kit/gtk/entry_points.cmake) and the lazy entry of kit/gtk/gtk_loader.cpp
are written in assembly; without call frame information a debugger's backtrace, or a
sanitizer's, stops at them. Their names are local text symbols of the executable; the ranges
covered are read from `readelf --debug-dump=frames`. Exits 0 when each one is covered;
otherwise prints those that are not and exits 1.
"""

import argparse
import re
import subprocess
import sys

ENTRY = re.compile(r"^((gtk|gdk|g|pango|cairo|atk)_\w+|nuvex_gtk_lazy_\w+)$")
FDE = re.compile(r"\bFDE cie=\w+ pc=([0-9a-f]+)\.\.([0-9a-f]+)")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def entry_points(nm, exe):
    """Name to address of the entry points: local (hidden) text symbols of GTK's names."""
    found = {}
    for line in run(nm, "--defined-only", exe).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] == "t" and ENTRY.match(fields[2]):
            found[fields[2]] = int(fields[0], 16)
    return found


def covered_ranges(readelf, exe):
    return [(int(start, 16), int(end, 16))
            for start, end in FDE.findall(run(readelf, "--debug-dump=frames", exe))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default="", help="accepted and not used")
    parser.add_argument("--nm", required=True)
    parser.add_argument("--readelf", required=True)
    parser.add_argument("--exe", required=True)
    args = parser.parse_args()

    entries = entry_points(args.nm, args.exe)
    if "nuvex_gtk_lazy_entry" not in entries or "gtk_init_check" not in entries:
        print(f"FAIL: {args.exe} has no GTK entry points to check", file=sys.stderr)
        return 1
    ranges = covered_ranges(args.readelf, args.exe)
    bare = sorted(name for name, address in entries.items()
                  if not any(start <= address < end for start, end in ranges))
    if bare:
        shown = ", ".join(bare[:20]) + (", ..." if len(bare) > 20 else "")
        print(f"FAIL: {len(bare)} of {len(entries)} entry points have no frame entry: {shown}",
              file=sys.stderr)
        return 1
    print(f"OK: all {len(entries)} entry points of {args.exe} have a frame entry")
    return 0


if __name__ == "__main__":
    sys.exit(main())
