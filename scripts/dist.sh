#!/usr/bin/env bash
# Makes the distribution folder: setup, SETUP.INI and Bobinex's files compressed to SZDD,
# optimised (Release) in a build folder of its own, build-release/ (shared with the
# benchmarks and the package), installing what the build needs on a fresh machine first.
# Prints the folder's path on its last line.
# Install from it with:  DIR/setup   (the dialog asks for the installation directory).
# BOBX_DIST_BUILD_DIR names another build folder; one configured already is used as it
# stands (the tests hand over their own Debug build rather than build everything twice).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BOBX_DIST_BUILD_DIR:-$root/build-release}
"$root/scripts/deps.sh" >&2
configure=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  configure=(-DCMAKE_BUILD_TYPE=Release -DBOBX_BUILD_TESTS=OFF)
fi
BOBX_BUILD_DIR=$build BOBX_BUILD_TARGET=dist BOBX_JOBS=${BOBX_JOBS:-8} \
  "$root/scripts/build.sh" "${configure[@]}" >&2
echo "$build/distribution"
