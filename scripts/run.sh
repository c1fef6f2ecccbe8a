#!/usr/bin/env bash
# Sets up a fresh machine, builds Bobinex, prepares a working directory holding the
# schema (default ~/Bobinex, or the directory given) and starts bobx there. On the first
# run the collection is empty; with --demo a fresh working directory is filled first with
# the small sample collection dist/exemple.txt (through bobx-exchange import).
#   scripts/run.sh [--demo] [DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=0
if [ "${1:-}" = "--demo" ]; then
  demo=1
  shift
fi
workdir=${1:-$HOME/Bobinex}

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${BOBX_BUILD_DIR:-$root/build}

mkdir -p "$workdir"
fresh=0
if [ ! -f "$workdir/bobinot.dbd" ]; then
  cp "$root/dist/bobinot.dbd" "$workdir/"
  fresh=1
fi
cd "$workdir"
if [ "$demo" -eq 1 ]; then
  if [ "$fresh" -eq 1 ]; then
    "$build/bin/bobx-exchange" import "$root/dist/exemple.txt"
  else
    echo "run.sh: $workdir holds a collection already; the sample is imported only into a fresh one" >&2
  fi
fi
exec "$build/bin/bobx"
