#!/usr/bin/env bash
# bobx on the virtual display of xvfb-run: in a directory without the schema it shows the
# assertion in a message box with a French line, then stops as it does without a display
# (status 3, the assertion message on standard error); in a fresh working directory it shows its
# frame "Bobinex 1.10" with the about box, which Enter closes, and it ends cleanly through
# Fichier / Quitter (command 101). Screenshots of both moments go to SHOTDIR.
# Usage: smoke_bobx.sh BOBX SCHEMA SHOTDIR
set -euo pipefail
bobx=$1
schema=$2
shots=$3
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session smoke
mkdir -p "$work/empty" "$work/fresh" "$shots"

# 1. No schema: before any window of its own, a message box with the French line and the
#    assertion message; once it is closed, status 3 and the assertion on standard error
#    exactly as without a display.
(cd "$work/empty" && exec "$bobx" >"$work/out" 2>"$work/err") &
pid=$!
poll 20 viewable "Bobinex" || { echo "no message box for the missing schema"; exit 1; }
sleep 0.5
/usr/bin/import -window root "$shots/bobx_no_schema.png"
geometry "Bobinex"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
xdotool key Return
poll 10 ended || { echo "bobx did not end when its message box was closed"; exit 1; }
set +e
wait "$pid"
status=$?
set -e
pid=
expected="recnet: ./bobinot.dbd: cannot read the schema (No such file or directory)
Assertion failed: dbopen(D_OPEN, pDbDir, pDbName) == 0, file database.cpp, line [0-9]*"
[ "$status" -eq 3 ] || { echo "bobx without a schema ended with $status"; exit 1; }
[ "$(wc -l <"$work/err")" -eq 2 ] && grep -qz "^$expected"$'\n$' "$work/err" ||
    { echo "standard error differs:"; cat "$work/err"; exit 1; }
set +e
(cd "$work/empty" && env -u DISPLAY timeout 30 "$bobx" >/dev/null 2>"$work/err-headless")
status=$?
set -e
[ "$status" -eq 3 ] && cmp -s <(sed 's/line [0-9]*/line N/' "$work/err") \
    <(sed 's/line [0-9]*/line N/' "$work/err-headless") ||
    { echo "without a display: status $status, standard error:"; cat "$work/err-headless"; exit 1; }
echo "without a schema: message box ($shots/bobx_no_schema.png), then status 3 and $(grep -o 'Assertion failed.*' "$work/err")"

# 2. A fresh working directory: the frame and the about box.
cp "$schema" "$work/fresh/"
(cd "$work/fresh" && exec "$bobx") &
pid=$!
poll 20 viewable "Bobinex 1.10" || { echo "the frame is not shown"; exit 1; }
poll 20 viewable "A propos de ..." || { echo "the about box is not shown"; exit 1; }
sleep 1
/usr/bin/import -window root "$shots/bobx_about.png"
echo "frame and about box shown: $shots/bobx_about.png"

# Without a window manager the keyboard follows the pointer.
geometry "A propos de ..."
xdotool mousemove $((x + w / 2)) $((y + h / 4))
sleep 0.3
xdotool key Return
poll 10 gone "A propos de ..." || { echo "Enter did not close the about box"; exit 1; }
sleep 1
/usr/bin/import -window root "$shots/bobx_frame.png"
geometry "Bobinex 1.10"
pixel=$(/usr/bin/convert "$shots/bobx_frame.png" -format "%[pixel:p{$((x + w - 4)),$((y + h - 3))}]" info:)
case "$pixel" in
    "srgb(192,192,192)" | "gray(192)" | "grey75" | "gray75") ;;
    *) echo "the status line is not painted at the bottom (pixel $pixel)"; exit 1 ;;
esac
echo "about box closed, status line painted: $shots/bobx_frame.png"

# 3. Fichier / Quitter.
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.2
menu f q
poll 15 ended || { echo "bobx did not end through Fichier / Quitter"; exit 1; }
set +e
wait "$pid"
status=$?
set -e
pid=
[ "$status" -eq 0 ] || { echo "bobx ended with status $status"; exit 1; }
echo "bobx ended cleanly through Fichier / Quitter"
