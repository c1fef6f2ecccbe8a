#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite headless.
#   scripts/test.sh [--asan] [ctest arguments...]
# --asan builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (build-asan/, or $BOBX_BUILD_DIR) and runs it there. Leak detection is off: Qt and
# the platform plugins keep allocations until exit on purpose, and the layer's tables live
# for the whole process; use-after-free, overflows and undefined behaviour stop the test.
# The alignment check is off: the record buffers are packed as their stored layout is, and
# tests compare their fields through references (harmless on the processors we build for).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=
if [ "${1:-}" = "--asan" ]; then
  sanitize=1
  shift
fi
"$root/scripts/deps.sh"
if [ -n "$sanitize" ]; then
  export BOBX_BUILD_DIR=${BOBX_BUILD_DIR:-$root/build-asan}
  flags="-fsanitize=address,undefined -fno-sanitize=alignment -fno-sanitize-recover=undefined"
  flags="$flags -fno-omit-frame-pointer -O1"
  "$root/scripts/build.sh" -DBOBX_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  "$root/scripts/build.sh" -DBOBX_BUILD_TESTS=ON
fi
export QT_QPA_PLATFORM=offscreen
cd "${BOBX_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
