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
source "$root/scripts/release_build.sh"
release_build BOBX_BUILD_TARGET=dist
echo "$build/distribution"
