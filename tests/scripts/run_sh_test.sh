#!/usr/bin/env bash
# scripts/run.sh as a newcomer uses it, on the virtual display of xvfb-run, with the
# programs of this build (BOBX_NO_BUILD): --help prints the usage; an unknown option or a
# missing display stops with a clear message before anything is made; "DIR --demo" and
# "--demo DIR" both fill a fresh DIR with the sample collection (the same collection as a
# plain bobx-exchange import of it) and start bobx there; a second --demo leaves it alone.
# Usage: run_sh_test.sh ROOT BUILD
set -euo pipefail
root=$1
build=$2
run=$root/scripts/run.sh
work=$(mktemp -d /tmp/bobx-run-XXXXXX)
export HOME=$work/home XDG_CONFIG_HOME=$work/config BOBX_BUILD_DIR=$build BOBX_NO_BUILD=1
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$root/tests/support/poll.sh"
source "$root/tests/support/display.sh"
fail() { echo "$*"; exit 1; }

# Runs run.sh with the arguments given; status, standard output and error land in
# $status, $work/out and $work/err.
try() {
    set +e
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    set -e
}

try "$run" --help
[ "$status" -eq 0 ] && head -1 "$work/out" | grep -qx "Usage: scripts/run.sh \[--demo\] \[DIRECTORY\]" &&
    [ ! -s "$work/err" ] || fail "--help: status $status, $(cat "$work/out" "$work/err")"
[ ! -e "$HOME/Bobinex" ] || fail "--help made the working directory"
echo "--help prints the usage"

try "$run" --demo --colour "$work/a"
[ "$status" -eq 2 ] && grep -q "unknown option --colour" "$work/err" && grep -q "^Usage:" "$work/err" ||
    fail "unknown option: status $status, $(cat "$work/err")"
try "$run" "$work/a" "$work/b"
[ "$status" -eq 2 ] && grep -q "one directory only" "$work/err" || fail "two directories: status $status"
echo "an unknown option or a second directory stops with the usage (status 2)"

try env -u DISPLAY -u WAYLAND_DISPLAY "$run" "$work/a" --demo
[ "$status" -eq 1 ] && grep -q "no display" "$work/err" && grep -q "xvfb-run" "$work/err" &&
    ! grep -q "Reinstalling" "$work/err" || fail "without a display: status $status, $(cat "$work/err")"
try env -u WAYLAND_DISPLAY DISPLAY=:987 "$run" "$work/a"
[ "$status" -eq 1 ] && grep -q "the display :987 cannot be reached" "$work/err" ||
    fail "an unreachable display: status $status, $(cat "$work/err")"
[ ! -e "$work/a" ] || fail "run.sh made the working directory although bobx could not start"
echo "without a display: $(head -1 "$work/err")"

# Starts run.sh with the arguments given, closes the about box and quits with the keyboard.
run_and_quit() {
    xdotool mousemove 1020 764
    "$run" "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    poll 30 viewable "A propos de ..." || fail "run.sh $*: no about box; $(cat "$work/err")"
    sleep 0.5
    xdotool key Return
    sleep 0.5
    menu f q
    poll 15 ended || fail "run.sh $*: bobx did not end through Fichier / Quitter"
    set +e
    wait "$pid"
    status=$?
    set -e
    pid=
    [ "$status" -eq 0 ] || fail "run.sh $*: status $status"
}
check() { (cd "$1" && "$build/bin/bobx-exchange" check); }

mkdir -p "$work/twin"
cp "$root/dist/bobinot.dbd" "$work/twin/"
(cd "$work/twin" && "$build/bin/bobx-exchange" import "$root/dist/exemple.txt" >/dev/null)
expected=$(check "$work/twin")

run_and_quit "$work/after" --demo
[ "$(check "$work/after")" = "$expected" ] || fail "DIR --demo: $(check "$work/after")"
run_and_quit --demo "$work/before"
[ "$(check "$work/before")" = "$expected" ] || fail "--demo DIR: $(check "$work/before")"
echo "DIR --demo and --demo DIR give the sample collection: $(echo $expected)"

run_and_quit "$work/after" --demo
grep -q "holds a collection already" "$work/err" || fail "a second --demo: $(cat "$work/err")"
[ "$(check "$work/after")" = "$expected" ] || fail "a second --demo changed the collection"
echo "a second --demo leaves the collection as it was"
