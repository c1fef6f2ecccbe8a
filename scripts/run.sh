#!/usr/bin/env bash
# Sets up a fresh machine, builds Bobinex optimised (Release, in build-release/; the tests
# keep their Debug build in build/), prepares a working directory holding the schema
# (default ~/Bobinex, or the directory given) and starts bobx there. On the first run the
# collection is empty; with --demo a fresh working directory is filled first with the
# small sample collection dist/exemple.txt (through bobx-exchange import).
#   scripts/run.sh [--demo] [DIRECTORY]     options and directory in any order
# bobx needs a display: run it in a desktop session (or under xvfb-run for tests).
# BOBX_BUILD_DIR names another build folder; with BOBX_NO_BUILD=1 the programs already
# built there are used as they are (for tests of this script).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<EOF
Usage: scripts/run.sh [--demo] [DIRECTORY]

Builds Bobinex (optimised, in build-release/) and starts it on the collection of
DIRECTORY (default ~/Bobinex), which is made and given the schema bobinot.dbd
when it lacks one.

  --demo      fill a fresh DIRECTORY with the sample collection dist/exemple.txt first
  -h, --help  show this help and stop

Bobinex opens windows: start this in a desktop session (or under xvfb-run for tests).
EOF
}

demo=0
workdir=
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --demo) demo=1 ;;
    --) shift; [ $# -gt 0 ] && { workdir=$1; shift; }; break ;;
    -*) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *)
      if [ -n "$workdir" ]; then
        echo "run.sh: one directory only ($workdir, then $1)" >&2
        usage >&2
        exit 2
      fi
      workdir=$1
      ;;
  esac
  shift
done
if [ $# -gt 0 ]; then
  echo "run.sh: one directory only ($workdir, then $1)" >&2
  exit 2
fi
workdir=${workdir:-$HOME/Bobinex}

no_display() {
  echo "run.sh: $1: Bobinex opens windows and needs a graphical session." >&2
  echo "Start run.sh from a terminal of your desktop session, or for tests under a virtual" >&2
  echo "display: xvfb-run -a scripts/run.sh ..." >&2
  exit 1
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_display "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
fi

build=${BOBX_BUILD_DIR:-$root/build-release}
if [ "${BOBX_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/deps.sh"
  BOBX_BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DBOBX_BUILD_TESTS=OFF
fi
# A display named but out of reach would end bobx with Qt's own abort.
if [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
  no_display "the display $DISPLAY cannot be reached"
fi

mkdir -p "$workdir"
fresh=0
if [ ! -f "$workdir/bobinot.dbd" ]; then
  cp "$root/dist/bobinot.dbd" "$workdir/"
  fresh=1
fi
cd "$workdir"
if [ "$demo" -eq 1 ]; then
  if [ "$fresh" -eq 1 ]; then
    "$build/bin/bobx-exchange" import "$root/dist/exemple.txt"
  else
    echo "run.sh: $workdir holds a collection already; the sample is imported only into a fresh one" >&2
  fi
fi
exec "$build/bin/bobx"
