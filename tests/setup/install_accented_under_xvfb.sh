#!/usr/bin/env bash
# Installing into a folder with an accent, on the virtual display of xvfb-run: in a
# temporary home, setup is given "~/Vidéos/Bobinex" as a person types it, the files land
# under that real (UTF-8) name and nowhere else, and the program started from its desktop
# entry (its command in its working directory) shows its frame and makes its collection
# there. A screenshot of the program goes to SHOTDIR.
# Usage: install_accented_under_xvfb.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
root=$1
build=$2
shots=$3
dist=$(BOBX_BUILD_DIR=$build "$root/scripts/dist.sh" | tail -n 1)
[ -x "$dist/setup" ] || { echo "no setup in $dist"; exit 1; }
mkdir -p "$shots"

tmp=$(mktemp -d /tmp/setup-accents-XXXXXX)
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

"$dist/setup" &
pid=$!
poll 20 viewable "Setup - [Bobinex]" || { echo "setup shows no dialog"; exit 1; }
main=$(xdotool search --onlyvisible --name '^Setup - \[Bobinex\]$' | head -n 1)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "~/Vidéos/Bobinex"
sleep 0.3
/usr/bin/import -window root "$shots/setup_videos_typed.png"
xdotool key Return

poll 60 viewable "Setup Status" || { echo "no final message"; exit 1; }
status=$(xdotool search --onlyvisible --name '^Setup Status$' | head -n 1)
xdotool windowfocus --sync "$status"
xdotool key Return
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "setup exited with $code"; exit 1; }

target=$HOME/Vidéos/Bobinex
for file in bobx bobinot.dbd exemple.txt bobx.png aide/index.html; do
    [ -f "$target/$file" ] || { echo "not installed: $file"; ls -laR "$HOME" || true; exit 1; }
done
# Nothing under another spelling of the name (the CP1252 bytes, say).
others=$(find "$HOME" -mindepth 1 -maxdepth 1 ! -name .config ! -name .local ! -name Vidéos)
[ -z "$others" ] || { echo "files beside the installation: $others"; exit 1; }

entry=$(grep -l "^Name=Bobinex$" "$XDG_DATA_HOME"/applications/*.desktop | head -n 1)
[ -n "$entry" ] || { echo "no desktop entry"; exit 1; }
workdir=$(sed -n 's/^Path=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry" | sed -e 's/^"//' -e 's/"$//')
[ "$workdir" = "$target" ] || { echo "working directory $workdir"; exit 1; }
[ "$command" = "$target/bobx" ] || { echo "command $command"; exit 1; }

# Started as the desktop starts it: the frame and its about box show.
(cd "$workdir" && exec "$command") &
pid=$!
poll 20 viewable "Bobinex 1.10" || { echo "the installed program shows no frame"; exit 1; }
poll 20 viewable "A propos de ..." || { echo "the about box is not shown"; exit 1; }
sleep 1
/usr/bin/import -window root "$shots/setup_videos_bobx.png"
point_at "A propos de ..." 4
xdotool key Return
poll 10 gone "A propos de ..." || { echo "Enter did not close the about box"; exit 1; }
point_at "Bobinex 1.10"
menu f q
poll 15 ended || { echo "bobx did not end through Fichier / Quitter"; exit 1; }
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "bobx ended with $code"; exit 1; }
[ -f "$target/bobinot.db" ] || { echo "no collection made in $target"; ls -la "$target"; exit 1; }
(cd "$target" && "$target/bobx-exchange" check) >/dev/null 2>&1 || [ ! -x "$target/bobx-exchange" ] ||
    { echo "the installed collection cannot be read"; exit 1; }
echo "installed in $target and started from $entry: $shots/setup_videos_bobx.png"
