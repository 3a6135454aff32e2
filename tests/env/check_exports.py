#!/usr/bin/env python3
"""Checks that an executable exports every named function.

    check_exports.py --objdump x86_64-w64-mingw32-objdump --exe nuvex.exe \
        --names ruvoGetCwd,ruvoFree,...
    check_exports.py --nm nm --exe nuvex --names ...

Another program cannot load an .exe as a library to call its exports, so the export table is
read from the file with `objdump -p`; an ELF executable's dynamic symbols are read with
`nm -D`. Exits 0 when every name is there; otherwise prints the
missing names and exits 1. --runner is accepted (the test helpers pass the Wine wrapper to every
script) and not used: objdump runs on the build machine.
"""

import argparse
import subprocess
import sys


def exported_names(objdump, exe):
    """The names of the export table's name pointer table, or None without an export table."""
    result = subprocess.run([objdump, "-p", exe], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{objdump} -p {exe} failed ({result.returncode}):\n{result.stderr}")
    names = None
    for line in result.stdout.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            names = set()
        elif names is not None:
            entry = line.strip()
            if not entry.startswith("["):
                break  # the table ends at the first line that is no entry
            # "[   0] ruvoFree" (older binutils add "+base[   1] 0000" before the name)
            names.add(entry.split()[-1])
    return names


def dynamic_functions(nm, exe):
    """The functions an ELF file defines in its dynamic symbol table."""
    result = subprocess.run([nm, "-D", "--defined-only", exe], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{nm} -D {exe} failed ({result.returncode}):\n{result.stderr}")
    names = set()
    for line in result.stdout.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] == "T":
            names.add(fields[2])
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default="", help="accepted and not used")
    tool = parser.add_mutually_exclusive_group(required=True)
    tool.add_argument("--objdump", help="the objdump of the Windows toolchain")
    tool.add_argument("--nm", help="nm, for an ELF executable")
    parser.add_argument("--exe", required=True, help="the executable to check")
    parser.add_argument("--names", required=True, help="comma-separated function names")
    args = parser.parse_args()

    wanted = [name.strip() for name in args.names.split(",") if name.strip()]
    if not wanted:
        print("FAIL: --names lists no function", file=sys.stderr)
        return 1
    try:
        if args.nm:
            exported = dynamic_functions(args.nm, args.exe)
        else:
            exported = exported_names(args.objdump, args.exe)
    except (OSError, RuntimeError) as error:
        print(f"FAIL: cannot read the export table of {args.exe}: {error}", file=sys.stderr)
        return 1
    if exported is None:
        print(f"FAIL: {args.exe} has no export table; missing all {len(wanted)}: "
              + ", ".join(wanted), file=sys.stderr)
        return 1

    missing = [name for name in wanted if name not in exported]
    if missing:
        print(f"FAIL: {args.exe} does not export {len(missing)} of {len(wanted)} functions: "
              + ", ".join(missing), file=sys.stderr)
        return 1
    print(f"OK: {args.exe} exports all {len(wanted)} functions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
