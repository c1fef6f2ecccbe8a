#!/usr/bin/env bash
# bobx on the virtual display of xvfb-run, driven with the keyboard and the mouse as a
# user would: the lists opened from the menu and the picture menu, a genre and an actor
# added through the entry dialog, a genre deleted with Yes, the film list sorted by
# director from the tool bar's sort box, its details pane opened from the tool bar and its
# splitter dragged; then bobx is quit, started again and the lists reopened: the profile
# lines (placements, splitter shares, selections) come back unchanged, and bobx-exchange
# check counts what was added. Screenshots go to SHOTDIR.
# Usage: lists_under_xvfb.sh BOBX BOBX_EXCHANGE SCHEMA SAMPLE SHOTDIR
set -euo pipefail
bobx=$1
exchange=$2
schema=$3
sample=$4
shots=$5
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session lists
mkdir -p "$work/bin" "$shots"
# BOBX.INI lives beside the program: the test runs a copy of its own.
cp "$bobx" "$work/bin/bobx"
cp "$schema" "$work/"

shot() { sleep 0.6; /usr/bin/import -window root "$shots/$1.png"; echo "screenshot $shots/$1.png"; }
# Frame coordinates (fx, fy) of the frame's top left corner.
frame_origin() {
    geometry "Bobinex 1.10"
    fx=$x fy=$y fw=$w fh=$h
}
at() { xdotool mousemove $((fx + $1)) $((fy + $2)); sleep 0.2; }
key() { xdotool key "$@"; sleep 0.5; }
donnees() { at 300 300; key alt+d; key "$1"; sleep 0.5; }  # Données, then the item's letter
# The picture menu on the empty bottom right of the MDI client, item n (1 = cassettes).
picture() {
    at $((fw - 20)) $((fh - 40))
    xdotool click 3
    sleep 0.6
    for _ in $(seq 1 "$1"); do key Down; done
    key Return
}
toolbar() { at "$1" 38; xdotool click 1; sleep 0.8; }  # the middle of a button, below the menu bar
entry() {  # types a name into the entry dialog that opens and confirms it
    poll 10 viewable "$1" || fail "no entry dialog \"$1\""
    xdotool type --delay 40 "$2"
    key Return
    poll 10 gone "$1" || fail "the entry dialog \"$1\" did not close"
}
start() {
    (cd "$work" && exec "$work/bin/bobx") &
    pid=$!
    poll 20 viewable "A propos de ..." || fail "the about box is not shown"
    frame_origin
    at $((fw / 2)) $((fh / 2))
    key Return
    poll 10 gone "A propos de ..." || fail "Enter did not close the about box"
}
quit() {
    at 300 300
    key alt+f
    key q
    poll 15 ended || fail "bobx did not end through Fichier / Quitter"
    wait "$pid" || fail "bobx ended with a failure status"
    pid=
}
# The lines of section "Listes" (CP1252 bytes).
lines() { sed -n '/^\[Listes\]/,/^\[/p' "$work/bin/BOBX.INI" | grep -a = | LC_ALL=C sort; }

(cd "$work" && "$exchange" import "$sample" >/dev/null)
before_genres=$(cd "$work" && "$exchange" check | awk '$1 == "Genre" {print $2}')
before_actors=$(cd "$work" && "$exchange" check | awk '$1 == "Acteur" {print $2}')

start
# The tool bar's buttons, middles of 27-pixel buttons at 7, 73, 106, 139, 172.
ADD=120 DEL=153 DETAILS=186 SORT=260
picture 4  # actors
picture 5  # genres
donnees k
donnees r
donnees f
shot lists_all_open

# A genre and an actor through the entry dialog: the tool bar's add, then Insert.
donnees g
toolbar $ADD
entry "Saisie/Mise à jour d'un genre" "Policier noir"
donnees a
key Insert
entry "Saisie/Mise à jour d'un acteur" "Lino Ventura"
shot lists_actor_added

# The genre Western deleted with Yes: type-ahead selects it, Delete asks.
donnees g
key W
key Delete
poll 10 viewable "Confirmation" || fail "no confirmation for the deletion"
shot lists_delete_prompt
key Return
poll 10 gone "Confirmation" || fail "the confirmation did not close"
# Without a window manager nothing gives the frame its activation back after a message
# box: a click on the status line does.
at 300 $((fh - 8))
xdotool click 1
sleep 0.4

# The film list sorted by director from the sort box, then its details pane and splitter.
donnees f
key Down Down Down
toolbar $SORT
key Down Down Return
toolbar $DETAILS
shot lists_film_details
# The bar lies at a quarter of the film window's client width; the window's client area
# starts below its title bar. Found on the screenshot's grey bar column.
bar=$(python3 - "$shots/lists_film_details.png" "$fx" "$fy" <<'PY'
import sys, subprocess
png, fx, fy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
out = subprocess.run(["convert", png, "-crop", "700x1+%d+%d" % (fx, fy + 300), "txt:-"],
                     capture_output=True, text=True).stdout.splitlines()[1:]
grey = [int(l.split(",")[0]) for l in out if "#C0C0C0" in l.upper()]
# the splitter is the first run of grey columns a little right of the left edge
runs = [x for x in grey if x > 40]
print(runs[0] if runs else -1)
PY
)
[ "$bar" -gt 0 ] || fail "no splitter bar found"
at $((bar + 1)) 300
xdotool mousedown 1
sleep 0.3
for dx in 40 80 120 160; do at $((bar + 1 + dx)) 300; done
xdotool mouseup 1
sleep 0.8
shot lists_splitter_dragged
quit
first=$(lines)
echo "profile after the first run:"
echo "$first"
grep -aq '^Films \[Liste\]=.*,1,0\.25,0$' <<<"$first" && fail "the splitter share did not change"
grep -aqE '^Films \[Liste\]=[0-9-]+,[0-9-]+,[0-9]+,[0-9]+,3,1,0\.[0-9]+,0$' <<<"$first" ||
    fail "the film list's line is not the one expected"

# Second run: the lists reopened from the menu come back as they were closed.
start
donnees k
donnees r
donnees a
donnees g
donnees f
shot lists_reopened
quit
second=$(lines)
[ "$first" = "$second" ] || { echo "$second"; fail "placements, shares or selections changed"; }
echo "the second run wrote the same lines"

# What bobx stored.
check=$(cd "$work" && "$exchange" check)
genres=$(awk '$1 == "Genre" {print $2}' <<<"$check")
actors=$(awk '$1 == "Acteur" {print $2}' <<<"$check")
[ "$genres" -eq "$before_genres" ] || fail "genres: $genres, expected $before_genres (one added, one deleted)"
[ "$actors" -eq $((before_actors + 1)) ] || fail "actors: $actors, expected $((before_actors + 1))"
(cd "$work" && "$exchange" export "$work/after.txt" >/dev/null)
grep -aq '"Policier noir"' "$work/after.txt" || fail "the new genre is not stored"
grep -aq '"Ventura, Lino"' "$work/after.txt" || fail "the new actor is not stored last name first"
grep -aq '"Western"' "$work/after.txt" && fail "the deleted genre is still stored"
echo "bobx-exchange check: $genres genres, $actors actors"
