#!/usr/bin/env bash
# Makes docs/bobinex.png, the README's picture, from journey 3 (tests/journeys/): the
# frame holding the cassette list, the film list with its details pane and a film's form,
# on the sample collection. Builds the tests' folder first (build/, or $BOBX_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BOBX_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" -DBOBX_BUILD_TESTS=ON >&2
BOBX_README_SHOT=$root/docs/bobinex.png xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  bash "$root/tests/journeys/journey3_browse.sh" "$root" "$build" "$build/tests/screenshots"
echo "$root/docs/bobinex.png"
