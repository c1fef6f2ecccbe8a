#!/usr/bin/env bash
# Sets up a fresh machine, builds Bobinex, prepares a working directory holding the
# schema (default ~/Bobinex, or the directory given) and starts the program there.
#   scripts/run.sh [DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
workdir=${1:-$HOME/Bobinex}

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${BOBX_BUILD_DIR:-$root/build}

mkdir -p "$workdir"
[ -f "$workdir/bobinot.dbd" ] || cp "$root/dist/bobinot.dbd" "$workdir/"
cd "$workdir"
if [ -x "$build/bin/bobx" ]; then
  exec "$build/bin/bobx"
fi
# Until the window program exists, show what the collection holds.
exec "$build/bin/bobx-exchange" check
