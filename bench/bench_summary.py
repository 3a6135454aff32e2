#!/usr/bin/env python3
"""The closing table of scripts/bench: one row per measure, against its baseline of the same run.

The whole-process benchmarks record their rows with `record`, into the file that the environment
variable NUVEX_BENCH_SUMMARY names (nothing is recorded without it). The Google Benchmark
programs write their JSON report (--benchmark_out); this module reads their counters.

Usage: bench/bench_summary.py SUMMARY [match_bench.json] [definition_bench.json]
"""
import json
import os
import sys


def record(measure, value, baseline, ratio, target, met):
    """One row: what was measured and its value, the baseline and its value (as text), the
    ratio, the target (as text) and whether it was met."""
    path = os.environ.get("NUVEX_BENCH_SUMMARY")
    if not path:
        return
    row = {"measure": measure, "value": value, "baseline": baseline, "ratio": ratio,
           "target": target, "met": bool(met)}
    with open(path, "a", encoding="utf-8") as f:
        f.write(json.dumps(row) + "\n")


def google_benchmark_rows(path):
    """Rows from a Google Benchmark JSON report: the last run of each name."""
    with open(path, encoding="utf-8") as f:
        runs = {run["name"]: run for run in json.load(f)["benchmarks"]}
    rows = []
    for name, run in runs.items():
        if "speedup" in run:
            short = name.split("/")[1]
            rows.append(row_of(f"matcher {short}", f"{run['matcher_ns']:.1f} ns",
                               f"std::regex {run['std_regex_ns']:.1f} ns",
                               run["std_regex_ns"] / run["matcher_ns"], ">= 2x faster",
                               run["std_regex_ns"] / run["matcher_ns"] >= 2, speedup=True))
        elif "matcher_ms" in run:
            short = name.split("/")[1]
            rows.append(row_of(f"matcher long text {short}", f"{run['matcher_ms']:.2f} ms",
                               "50 ms", run["matcher_ms"] / 50, "<= 50 ms",
                               run["matcher_ms"] <= 50))
        elif "check_per_parse" in run:
            fresh = "warm" if "warm:1" in name else "fresh"
            what = name.split("/")[0].replace("BM_", "")
            check_ms = run["real_time"]
            parse_ms = run["parse_ms"]
            held = run.get("held_parse_per_parse")
            held_text = f" (its parse {held:.2f}x the plain one)" if held else ""
            rows.append(row_of(f"CheckDefinition {what} ({fresh})", f"{check_ms:.2f} ms{held_text}",
                               f"RapidJSON parse {parse_ms:.2f} ms", run["check_per_parse"],
                               "<= 1.0", run["check_per_parse"] <= 1.0))
        elif "growth_10x" in run:
            rows.append(row_of("CheckDefinition 10,000 vs 1,000 components",
                               f"{run['real_time']:.2f} ms", "1,000 components",
                               run["growth_10x"], "<= 12", run["growth_10x"] <= 12))
    return rows


def row_of(measure, value, baseline, ratio, target, met, speedup=False):
    return {"measure": measure, "value": value, "baseline": baseline, "ratio": ratio,
            "target": target, "met": bool(met), "speedup": speedup}


def print_table(rows):
    headers = ("measure", "value", "baseline", "ratio", "target", "met")
    cells = [[row["measure"], row["value"], row["baseline"],
              f"{row['ratio']:.2f}" + ("x" if row.get("speedup") else ""), row["target"],
              "met" if row["met"] else "NOT MET"] for row in rows]
    widths = [max(len(str(c)) for c in column) for column in zip(headers, *cells)]
    line = "  ".join("%-*s" % (w, h) for w, h in zip(widths, headers))
    print(line)
    print("-" * len(line))
    for cell in cells:
        print("  ".join("%-*s" % (w, c) for w, c in zip(widths, cell)))
    failed = sum(1 for row in rows if not row["met"])
    print(f"{len(rows) - failed} of {len(rows)} rows met" +
          ("" if not failed else f"; {failed} NOT met"))


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    rows = []
    for path in argv[2:]:
        if os.path.exists(path):
            rows += google_benchmark_rows(path)
    if os.path.exists(argv[1]):
        with open(argv[1], encoding="utf-8") as f:
            rows += [json.loads(line) for line in f if line.strip()]
    print_table(rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
