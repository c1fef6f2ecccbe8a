#!/usr/bin/env bash
# Configures and builds Bobinex into a build folder (default build/, or $BOBX_BUILD_DIR).
# Extra arguments go to cmake's configure step. Used by run.sh, test.sh, bench.sh, dist.sh
# and package.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BOBX_BUILD_DIR:-$root/build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so that several checkouts share the cache.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" "$@"
else
  cmake -S "$root" -B "$build" "$@" >/dev/null
fi
# BOBX_JOBS caps the parallel compile jobs (several builds at once on one machine);
# BOBX_BUILD_TARGET builds that target alone (dist, package) instead of everything.
target=()
if [ -n "${BOBX_BUILD_TARGET:-}" ]; then target=(--target "$BOBX_BUILD_TARGET"); fi
cmake --build "$build" -j "${BOBX_JOBS:-$(nproc)}" "${target[@]}"
