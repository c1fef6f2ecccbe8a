#!/usr/bin/env python3
"""Reads Google Benchmark JSON files and prints ours / baseline for each pair of
benchmarks whose names differ only in the word 'ours' against 'baseline'."""
import json
import sys


def main(paths):
    times = {}
    for path in paths:
        with open(path) as f:
            text = f.read()
        if not text.strip():
            continue  # the filter matched none of this program's benchmarks
        for b in json.loads(text).get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration":
                continue
            times[b["name"]] = (b["real_time"], b["time_unit"])
    rows = []
    for name, (ours, unit) in sorted(times.items()):
        if "ours" not in name:
            continue
        base_name = name.replace("ours", "baseline")
        if base_name not in times:
            continue
        base, base_unit = times[base_name]
        if base_unit != unit or base == 0:
            continue
        rows.append((name, ours, base, unit, ours / base))
    if not rows:
        print("no ours/baseline pairs found")
        return
    width = max(len(r[0]) for r in rows)
    print()
    print(f"{'benchmark':<{width}}  {'ours':>12}  {'baseline':>12}  ratio")
    for name, ours, base, unit, ratio in rows:
        print(f"{name:<{width}}  {ours:>10.3f}{unit:>2}  {base:>10.3f}{unit:>2}  {ratio:5.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
