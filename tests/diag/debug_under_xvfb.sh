#!/usr/bin/env bash
# bobx --debug on the virtual display of xvfb-run, driven from the keyboard as a person
# would: Alt+Space opens the frame's system menu, whose last item "&Debug ..." opens the
# control panel; the panel is switched on with counting, the debug window and the log;
# an import from the menu then skips a line, which shows in the debug window (titled
# "bobx.LOG - (ALL)") and in bobx.LOG of the working directory. Screenshots go to SHOTDIR.
# Usage: debug_under_xvfb.sh BOBX SCHEMA SHOTDIR
set -euo pipefail
bobx=$1
schema=$2
shots=$3
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session debug
mkdir -p "$work/fresh" "$shots"
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# Without a window manager nothing gives the keyboard to a window: do what one would.
focus() {
    local id
    id=$(window_id "$1")
    [ -n "$id" ] || return 1
    xdotool windowfocus --sync "$id"
    sleep 0.3
}

cp "$schema" "$work/fresh/"
printf '"03","Drame"\r\n"99","ligne au code inconnu"\r\n' >"$work/fresh/essai.txt"
(cd "$work/fresh" && exec "$bobx" --debug) &
pid=$!
poll 20 viewable "A propos de ..." || fail "the about box is not shown"
sleep 0.5
focus "A propos de ..."
xdotool key Return
poll 10 gone "A propos de ..." || fail "Enter did not close the about box"

# Alt+Space, then Up from the first item reaches the last one: "&Debug ...".
opened=0
for _ in 1 2 3; do
    focus "Bobinex 1.10"
    xdotool key alt+space
    sleep 0.8
    xdotool key Up
    sleep 0.3
    /usr/bin/import -window root "$shots/debug_system_menu.png"
    xdotool key Return
    if poll 5 viewable "Debug Control Panel"; then
        opened=1
        break
    fi
done
[ "$opened" -eq 1 ] || fail "the system menu's Debug ... did not open the control panel"

# The focus starts on "OFF"; Down reaches "ON", Space chooses it. Tab goes on to the
# counter and to the debug window's box, Space checks each; Tab twice more reaches
# "Log to" (the filter field is disabled and skipped). Enter presses Ok.
focus "Debug Control Panel"
xdotool key Down space
sleep 0.2
xdotool key Tab space
sleep 0.2
xdotool key Tab space
sleep 0.2
xdotool key Tab Tab space
sleep 0.3
/usr/bin/import -window root "$shots/debug_panel.png"
xdotool key Return
poll 10 gone "Debug Control Panel" || fail "Enter did not close the control panel"
poll 10 viewable "bobx.LOG - (ALL)" || fail "the debug window is not shown with its title"

# ExpImp > Import of a file with a line that adds nothing.
focus "Bobinex 1.10"
menu e i
poll 10 viewable "Importer dans Bobinex" || fail "the import dialog is not shown"
focus "Importer dans Bobinex"
xdotool type --delay 20 "$work/fresh/essai.txt"
xdotool key Return
poll 20 viewable "Import" || fail "the import ends without its summary"
sleep 0.5
/usr/bin/import -window root "$shots/debug_window.png"
focus "Import"
xdotool key Return
poll 10 gone "Import" || fail "Enter did not close the import summary"

log=$work/fresh/bobx.LOG
[ -f "$log" ] || fail "no bobx.LOG in the working directory"
expected=$(printf '1 Import : ligne 2 ignor\xe9e (au code inconnu) dans %s\r' "$work/fresh/essai.txt")
[ "$(head -n 1 "$log")" = "$expected" ] || { echo "bobx.LOG holds:"; od -c "$log" | head; fail "unexpected log"; }
echo "debug window and bobx.LOG show the skipped line: $shots/debug_window.png"

focus "Bobinex 1.10"
menu f q
poll 15 ended || fail "bobx did not end through Fichier / Quitter"
wait "$pid" || fail "bobx ended with a failure status"
pid=
