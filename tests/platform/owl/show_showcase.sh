#!/usr/bin/env bash
# Shows the custom-controls showcase on the virtual display of xvfb-run, takes a screenshot
# of the screen and checks that the window is mapped and painted (grey background, more
# than a handful of colours: the picture), then that the program closes itself.
# Usage: show_showcase.sh PROGRAM SCREENSHOT.png
set -euo pipefail
program=$1
shot=$2
title="Contr*les personnalis*s"
export QT_QPA_PLATFORM=xcb
"$program" --quit-after 4000 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
    if xwininfo -root -tree | grep -q "Contr.les personnalis.s"; then
        break
    fi
    sleep 0.1
done
id=$(xwininfo -root -tree | grep "Contr.les personnalis.s" | head -1 | awk '{print $1}')
[ -n "$id" ] || { echo "the window is not shown"; exit 1; }
info=$(xwininfo -id "$id")
grep -q "Map State: IsViewable" <<<"$info" || { echo "the window is not mapped"; exit 1; }
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
sleep 1
/usr/bin/import -window root "$shot"
pixel() { /usr/bin/convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
grey=$(pixel $((x + w - 3)) $((y + h - 3)))
echo "window at ${x},${y} size ${w}x${h}; corner pixel: $grey"
case "$grey" in
    "srgb(192,192,192)" | "gray(192)" | "grey75" | "gray75") ;;
    *) echo "the grey background is not painted"; exit 1 ;;
esac
colours=$(/usr/bin/identify -format "%k" "$shot")
echo "colours in the screenshot: $colours"
[ "$colours" -gt 8 ] || { echo "the screenshot is nearly blank"; exit 1; }
wait "$pid"
trap - EXIT
echo "the program ended by itself"
