#!/usr/bin/env bash
# Shows the film form's template in the bobx frame on the virtual display of xvfb-run,
# takes a screenshot and checks that the form is painted on its grey background (not
# left black or white), then that the program ends by itself.
# Usage: show_form.sh PROGRAM SCREENSHOT.png
set -euo pipefail
program=$1
shot=$2
mkdir -p "$(dirname "$shot")"
export QT_QPA_PLATFORM=xcb
source "$(dirname "$0")/../support/poll.sh"
"$program" DIALOG_DONNEESFILM --quit-after 5000 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
poll 10 bash -c 'xwininfo -root -tree | grep -q "Bobinex"' || { echo "the frame is not shown"; exit 1; }
sleep 1.5
/usr/bin/import -window root "$shot"
# The form's background around the buttons: the grey of the background pattern.
colours=$(/usr/bin/convert "$shot" -crop 200x20+10+330 -format "%c" histogram:info: | sort -rn | head -3)
echo "most frequent colours under the buttons:"; echo "$colours"
if grep -qE "#000000|#FFFFFF" <<<"$(head -1 <<<"$colours")"; then
    echo "the form's background is not painted"; exit 1
fi
wait "$pid"
trap - EXIT
echo "the program ended by itself"
