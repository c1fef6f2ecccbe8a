#!/usr/bin/env bash
# The installation from end to end, on the virtual display of xvfb-run: makes the
# distribution with scripts/dist.sh, starts its setup in a temporary home, checks that a
# second start brings the first forward and exits with 0, types a directory in the dialog
# and presses Enter, answers the final message, then checks the installed files and the
# desktop entry, and starts the installed program from the entry's command and working
# directory (bobx must show its frame; its stand-in bobx-exchange counts the records); and first that setup without its SETUP.INI, or
# started from a folder too deep for its paths, exits with 99.
# Usage: install_under_xvfb.sh SOURCE_ROOT BUILD_DIR
set -euo pipefail
root=$1
build=$2
dist=$(BOBX_DIST_BUILD_DIR=$build "$root/scripts/dist.sh" | tail -n 1)
[ -x "$dist/setup" ] || { echo "no setup in $dist"; exit 1; }

tmp=$(mktemp -d /tmp/setup-e2e-XXXXXX)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"

# Without SETUP.INI beside it, setup says so and exits with 99.
mkdir -p "$tmp/alone"
cp "$dist/setup" "$tmp/alone/setup"
"$tmp/alone/setup" &
pid=$!
box=$(window "Erreur")
xdotool windowfocus --sync "$box"
xdotool key Return
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 99 ] || { echo "setup without SETUP.INI exited with $code"; exit 1; }

# Started from a folder whose path does not fit setup's buffer, setup refuses to run: the
# path cut to fit would name a folder above as the distribution, and its SETUP.INI.
deep=$tmp/deep/$(printf 'a%.0s' $(seq 1 240))/disquette
mkdir -p "$deep"
cp "$dist/setup" "$dist/SETUP.INI" "$deep/"
printf '[Application]\r\nName=Leurre\r\n' >"$tmp/deep/SETUP.INI"
"$deep/setup" &
pid=$!
box=$(window "Erreur") || { xdotool search --name "Leurre" >/dev/null && echo "setup read the SETUP.INI of a folder above"; exit 1; }
xdotool windowfocus --sync "$box"
xdotool key Return
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 99 ] || { echo "setup from a too deep folder exited with $code"; exit 1; }

"$dist/setup" &
pid=$!
main=$(window "Setup - \[Bobinex\]")

# A second start hands over to the first and exits with 0, leaving it running.
timeout 10 "$dist/setup"
kill -0 "$pid" || { echo "the first setup ended on a second start"; exit 1; }

xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "~/Films/Bobinex"
xdotool key Return

status=$(window "Setup Status")
xdotool windowfocus --sync "$status"
xdotool key Return
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "setup exited with $code"; exit 1; }

target=$HOME/Films/Bobinex
for file in bobx-exchange bobinot.dbd exemple.txt bobx.png aide/index.html; do
    [ -f "$target/$file" ] || { echo "not installed: $file"; ls -lR "$target" || true; exit 1; }
done
[ -x "$target/bobx-exchange" ] || { echo "the program lost its executable bit"; exit 1; }
cmp "$root/dist/bobinot.dbd" "$target/bobinot.dbd"
cmp "$root/dist/aide/index.html" "$target/aide/index.html"

entry=$(grep -l "^Name=Bobinex$" "$XDG_DATA_HOME"/applications/*.desktop | head -n 1)
[ -n "$entry" ] || { echo "no desktop entry"; exit 1; }
workdir=$(sed -n 's/^Path=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry" | sed -e 's/^"//' -e 's/"$//')
[ "$workdir" = "$target" ] || { echo "working directory $workdir"; exit 1; }
ls "$XDG_CONFIG_HOME"/menus/applications-merged/*.menu >/dev/null

case "$(basename "$command")" in
    bobx-exchange)
        # The stand-in for bobx works on the installed collection from the entry's directory.
        (cd "$workdir" && "$command" check)
        ;;
    *)
        # The program itself: started as the desktop starts it, its frame must show.
        (cd "$workdir" && exec "$command") &
        pid=$!
        frame=""
        for _ in $(seq 1 100); do
            frame=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$frame" ] && break
            sleep 0.1
        done
        [ -n "$frame" ] || { echo "the installed program shows no window"; exit 1; }
        xwininfo -id "$frame" | grep -q "Map State: IsViewable" || { echo "its frame is not shown"; exit 1; }
        ;;
esac
echo "installed in $target; entry $entry"
