#!/usr/bin/env bash
# Shows the example program on the virtual display of xvfb-run, takes a screenshot and
# checks that the frame is mapped and painted (its status line is light grey at the
# bottom), then quits it through its menu from the keyboard (Alt+F, Q).
# Usage: show_example.sh PROGRAM SCREENSHOT.png
set -euo pipefail
program=$1
shot=$2
export QT_QPA_PLATFORM=xcb
"$program" --popup --quit-after 30000 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"

poll 15 viewable "Bobinex 1.10" || { echo "the frame is not shown"; exit 1; }
geometry "Bobinex 1.10"

painted() {
    /usr/bin/import -window root "$shot"
    status=$(/usr/bin/convert "$shot" -format "%[pixel:p{$((x + w - 4)),$((y + h - 4))}]" info:)
    case "$status" in
        "srgb(192,192,192)" | "gray(192)" | "grey75" | "gray75") return 0 ;;
        *) return 1 ;;
    esac
}
sleep 1  # the picture menu opens half a second after the start
poll 15 painted || { echo "the status line is not painted (pixel: ${status:-none})"; exit 1; }
echo "frame at ${x},${y} size ${w}x${h}, status line painted"
colours=$(/usr/bin/identify -format "%k" "$shot")
echo "colours in the screenshot: $colours"
[ "$colours" -gt 8 ] || { echo "the screenshot is nearly blank"; exit 1; }

# Without a window manager the keyboard follows the pointer: put it over the frame.
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.2
xdotool key Escape
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key q
poll 15 ended || { echo "the program did not end from its menu"; exit 1; }
trap - EXIT
wait "$pid"
echo "the program ended through Fichier / Quitter"
