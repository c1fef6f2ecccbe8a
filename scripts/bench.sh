#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them and prints, for every benchmark
# named Group/ours with a twin Group/baseline, the ratio ours / baseline.
# Arguments are passed to every benchmark (for instance --benchmark_filter=Film).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
export BOBX_BUILD_DIR=${BOBX_BUILD_DIR:-$root/build-release}
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DBOBX_BUILD_BENCH=ON -DBOBX_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for exe in "$BOBX_BUILD_DIR"/bench/*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "== $name"
  (cd "$out" && "$exe" --benchmark_format=console --benchmark_out="$out/$name.json" \
     --benchmark_out_format=json "$@")
done
python3 "$root/scripts/bench_ratios.py" "$out"/*.json
