#!/usr/bin/env bash
# bobx's modal dialogs on the virtual display of xvfb-run, driven with the keyboard alone
# while the pointer rests outside every window (so nothing but the program's own focus
# handling gives the keys a window): after the about box, the export dialog, whose Aide
# button opens the help, which scrolls while the dialog is open; after the import dialog
# and the report box that follows it, Alt+F then Q still reach the frame and end bobx.
# With --wm a window manager (openbox) runs on the display first.
# Usage: dialogs_bobx.sh BOBX SCHEMA EXCHANGE_FILE SHOTDIR [--wm]
set -euo pipefail
bobx=$1
schema=$2
sample=$3
shots=$4
wm=${5:-}
tag=bare
[ "$wm" = "--wm" ] && tag=wm
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session dialogs
mkdir -p "$work/fresh" "$shots"
wmpid=
cleanup() {  # the session's, and the window manager's
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
    rm -rf "$work"
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
window_id() { xwininfo -name "$1" | awk '/Window id:/ {print $4}'; }
shot() { /usr/bin/import -window root "$shots/bobx_dialogs_${tag}_$1.png"; }
fail() { shot failure; echo "$tag: $*"; exit 1; }

if [ "$wm" = "--wm" ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    wmpid=$!
    poll 20 wm_ready || { echo "openbox did not start"; exit 1; }
fi
# The pointer rests in the bottom right corner, away from every window.
xdotool mousemove 1020 764

cp "$schema" "$work/fresh/"
(cd "$work/fresh" && exec "$bobx") &
pid=$!
poll 20 viewable "A propos de ..." || fail "the about box is not shown"
sleep 0.5
xdotool key Return
poll 10 gone "A propos de ..." || fail "Enter did not close the about box"
sleep 0.5

# ExpImp / Export: the save dialog; its Aide button opens the help.
menu e e
poll 10 viewable "Exporter les données de Bobinex sous" || fail "Alt+E, E did not open the export dialog"
sleep 0.5
xdotool key alt+a
poll 10 viewable "Aide de Bobinex" || fail "Alt+A did not open the help from the export dialog"
sleep 1
help=$(window_id "Aide de Bobinex")
/usr/bin/import -window "$help" "$work/help_before.png"
eval "$(xdotool getwindowgeometry --shell "$help")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.2
xdotool click --repeat 8 --delay 50 5
sleep 0.5
/usr/bin/import -window "$help" "$work/help_after.png"
shot help_scrolled
changed=$(/usr/bin/compare -metric AE "$work/help_before.png" "$work/help_after.png" /dev/null 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "the help did not scroll while the export dialog was open ($changed pixels changed)"
viewable "Exporter les données de Bobinex sous" || fail "the export dialog closed when the help scrolled"
echo "$tag: the help scrolled while the export dialog stayed open ($changed pixels changed)"

# Back to the dialog with a click on one of its corners that the help leaves uncovered,
# then Escape closes it.
hx=$X hy=$Y hw=$WIDTH hh=$HEIGHT
dialog=$(window_id "Exporter les données de Bobinex sous")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
for corner in "$((X + 8)) $((Y + 8))" "$((X + WIDTH - 8)) $((Y + 8))" \
              "$((X + 8)) $((Y + HEIGHT - 8))" "$((X + WIDTH - 8)) $((Y + HEIGHT - 8))"; do
    read -r cx cy <<<"$corner"
    if [ "$cx" -lt "$hx" ] || [ "$cx" -ge $((hx + hw)) ] || [ "$cy" -lt "$hy" ] || [ "$cy" -ge $((hy + hh)) ]; then
        break
    fi
done
xdotool mousemove "$cx" "$cy" click 1
xdotool mousemove 1020 764
sleep 0.3
xdotool key Escape
poll 10 gone "Exporter les données de Bobinex sous" || fail "Escape did not close the export dialog"
sleep 0.5

# ExpImp / Import from the keyboard: the open dialog, then the report box.
menu e i
poll 10 viewable "Importer dans Bobinex" || fail "focus lost after the export dialog: Alt+E, I did nothing"
sleep 0.5
xdotool type --delay 20 "$sample"
xdotool key Return
poll 20 viewable "Import" || fail "no report box after the import"
sleep 0.5
shot report
xdotool key Return
poll 10 gone "Import" || fail "Enter did not close the report box"
sleep 0.5

# Fichier / Quitter from the keyboard: the frame has the keys back.
menu f q
poll 15 ended || fail "focus lost after the report box: Alt+F, Q did not end bobx"
set +e
wait "$pid"
status=$?
set -e
pid=
[ "$status" -eq 0 ] || { echo "$tag: bobx ended with status $status"; exit 1; }
echo "$tag: after the about box, two file dialogs and a message box, Alt+F then Q ended bobx"
