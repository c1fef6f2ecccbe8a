#!/usr/bin/env bash
# Makes the distribution folder: setup, SETUP.INI and Bobinex's files compressed to SZDD,
# in $BOBX_BUILD_DIR/distribution (default build/distribution), installing what the build
# needs on a fresh machine first. Prints the folder's path on its last line.
# Install from it with:  DIR/setup   (the dialog asks for the installation directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BOBX_BUILD_DIR:-$root/build}
jobs=${BOBX_JOBS:-8}
"$root/scripts/deps.sh"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" >/dev/null
else
  cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" -j "$jobs" --target dist
echo "$build/distribution"
