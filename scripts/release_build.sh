# Sourced by dist.sh and package.sh: release_build [NAME=VALUE...] builds into the optimised
# (Release) folder build-release/ shared by the two, or into BOBX_DIST_BUILD_DIR, which is
# used as it stands when configured already; it installs what the build needs on a fresh
# machine first, sets `build` to the folder, and hands NAME=VALUE to build.sh's environment.
# Expects `root`, the source tree. Everything it runs prints to stderr.
release_build() {
  build=${BOBX_DIST_BUILD_DIR:-$root/build-release}
  "$root/scripts/deps.sh" >&2
  local configure=()
  if [ ! -f "$build/CMakeCache.txt" ]; then
    configure=(-DCMAKE_BUILD_TYPE=Release -DBOBX_BUILD_TESTS=OFF)
  fi
  env BOBX_BUILD_DIR="$build" BOBX_JOBS="${BOBX_JOBS:-8}" "$@" "$root/scripts/build.sh" "${configure[@]}" >&2
}
