#!/usr/bin/env bash
# Makes the Debian package bobinex_VERSION_ARCH.deb with CPack from an optimised
# (Release) build in build-release/, the build folder dist.sh uses, installing what the
# build needs on a fresh machine first. Prints the package's path on its last line.
# Install it with:  sudo apt-get install ./bobinex_1.10_amd64.deb
# BOBX_DIST_BUILD_DIR names another build folder; one configured already is used as it
# stands (the package test hands over the suite's own build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/release_build.sh"
release_build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
rm -f "$build/bobinex_${version}_${arch}.deb"
(cd "$build" && cpack -G DEB >&2)
deb=$build/bobinex_${version}_${arch}.deb
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }
echo "$deb"
