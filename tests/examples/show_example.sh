#!/usr/bin/env bash
# Shows the example program on the virtual display of xvfb-run, takes a screenshot and
# checks that the frame is mapped and painted: its status line is light grey at the
# bottom of the frame. Usage: show_example.sh PROGRAM SCREENSHOT.png
set -euo pipefail
program=$1
shot=$2
export QT_QPA_PLATFORM=xcb
"$program" --popup --quit-after 6000 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
    if xwininfo -name "Bobinex 1.10" >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
info=$(xwininfo -name "Bobinex 1.10")
grep -q "Map State: IsViewable" <<<"$info" || { echo "the frame is not shown"; exit 1; }
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")

sleep 1.5  # the pop-up opens half a second after the start
/usr/bin/import -window root "$shot"
pixel() { /usr/bin/convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
status=$(pixel $((x + w - 4)) $((y + h - 4)))
echo "frame at ${x},${y} size ${w}x${h}; status line pixel: $status"
case "$status" in
    "srgb(192,192,192)" | "gray(192)" | "grey75" | "gray75") ;;
    *) echo "the status line is not painted"; exit 1 ;;
esac
colours=$(/usr/bin/identify -format "%k" "$shot")
echo "colours in the screenshot: $colours"
[ "$colours" -gt 8 ] || { echo "the screenshot is nearly blank"; exit 1; }

wait "$pid"
trap - EXIT
echo "the program ended by itself"
