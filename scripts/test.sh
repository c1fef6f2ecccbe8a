#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" -DBOBX_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
cd "${BOBX_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
