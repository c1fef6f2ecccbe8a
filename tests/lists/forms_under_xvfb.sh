#!/usr/bin/env bash
# bobx on the virtual display of xvfb-run, driven as a person does with xdotool: a cassette
# added in its form from the cassette list; a film added in its form from the film list by
# typing its title, duration and year, choosing its genre in the box, picking its director
# with F1, dragging an actor and the cassette from their list windows; then the film in the
# film list and in the details panes of its cassette, director and actor, and the exchange
# file's 02, 11, 12, 13 and 14 lines. Screenshots of the filled form beside the lists and of
# the lists afterwards go to SHOTDIR.
#
# The list windows are placed by BOBX.INI (the program's directory is the test's), the frame
# is made 1024 x 768, and the forms open at the MDI client's cascade places: the positions
# below follow from these and from the templates' dialog units (9 x 13 pixels per 4 x 8).
# Usage: forms_under_xvfb.sh BOBX BOBX-EXCHANGE SCHEMA SHOTDIR
set -euo pipefail
bobx=$1
exchange=$2
schema=$3
shots=$4
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session forms
mkdir -p "$shots"
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.4; }
# Presses on a line of a list window, moves over the target in steps and releases there.
drag() {
    xdotool mousemove "$1" "$2"; sleep 0.2
    xdotool mousedown 1; sleep 0.3
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)); sleep 0.15
    done
    sleep 0.3; xdotool mouseup 1; sleep 0.6
}
# The pixels of colour $2 in the rectangle $1 of the last screenshot.
pixel_count() {
    /usr/bin/convert "$shot" -crop "$1" -format "%c" histogram:info: | awk -v c="$2" '$0 ~ c {n += $1} END {print n + 0}'
}
shoot() { shot="$shots/$1"; /usr/bin/import -window root "$shot"; }

# A collection with two actors, two genres and two directors; the list windows' places.
cp "$schema" "$bobx" "$work/"
printf '"01","Gabin, Jean"\r\n"01","Moreau, Jeanne"\r\n"03","Com\xe9die"\r\n"03","Drame"\r\n"04","Renoir, Jean"\r\n"04","Tati, Jacques"\r\n' >"$work/seed.txt"
(cd "$work" && "$exchange" import seed.txt >/dev/null)
printf '[Listes]\r\nR\xe9f. K7 [Liste]=740,0,280,200,0,1,0.5,0\r\nR\xe9alisateurs=740,200,280,200,0,1,0.5,0\r\nActeurs=740,400,280,200,0,1,0.5,0\r\nFilms [Liste]=0,480,730,210,0,0,0.25,0\r\n' >"$work/BOBX.INI"

(cd "$work" && exec ./bobx) &
pid=$!
poll 20 viewable "A propos de ..." || fail "the about box is not shown"
xdotool mousemove 512 384; sleep 0.3; xdotool key Return; sleep 1
xdotool windowsize "$(xdotool search --name 'Bobinex 1.10' | head -1)" 1024 768; sleep 1
xdotool mousemove 300 300

# 1. The cassette list, Insert: the cassette form; its four fields by Tab, Enter for OK.
menu d k; sleep 1.2
xdotool mousemove 800 150; sleep 0.2; xdotool key Insert; sleep 1.2
xdotool type --delay 40 "K9"; xdotool key Tab
xdotool type --delay 40 "120"; xdotool key Tab
xdotool type --delay 40 "Julie"; xdotool key Tab
xdotool type --delay 40 "01022024"; xdotool key Return; sleep 1

# 2. The director, actor and film lists; Insert in the film list: the film form at
# (80, 80) of the client, its controls from (85, 160) on the screen.
for k in r a f; do menu d $k; sleep 1.2; done
xdotool mousemove 300 650; sleep 0.2; xdotool key Insert; sleep 1.5
shoot forms_film_empty.png
[ "$(pixel_count 80x20+180+175 '#FFFFFF')" -gt 500 ] || fail "the film form is not where its template puts it"
click 343 218; xdotool type --delay 40 "Playtime"
click 616 218; xdotool type --delay 40 "124"
click 447 358; xdotool type --delay 40 "1967"
click 391 257; sleep 0.4; click 210 274  # the genre box's list, then its first genre
click 618 257; xdotool key F1             # the director field: the pick-list
poll 10 bash -c 'xwininfo -root -tree | grep -q "360x167"' || fail "F1 opened no pick-list"
sleep 0.5
click 185 219; click 257 323  # "Tati, Jacques", then Ok
drag 800 508 618 322          # "Moreau, Jeanne" onto the actors field
drag 760 90 212 182           # the cassette K9 onto the cassette field
shoot forms_film_filled.png
click 152 441                 # OK
sleep 1

# 3. The film in the film list and in the details panes of its director, actor, cassette.
click 800 308; click 800 508; click 770 90
sleep 0.5
shoot forms_after.png
[ "$(pixel_count 700x20+4+561 '#000080')" -gt 1000 ] || fail "the film list has no selected line"
for pane in 130x20+886+80 130x20+886+280 130x20+886+480; do
    [ "$(pixel_count $pane '#0000FF')" -gt 50 ] || fail "a details pane shows no film title ($pane)"
done
echo "film shown in the film list and three details panes: $shots/forms_after.png"

# 4. Fichier / Quitter, then the exchange file.
xdotool mousemove 300 300; menu f q
poll 15 ended || fail "bobx did not end"
wait "$pid" || true
pid=
(cd "$work" && "$exchange" export out.txt >/dev/null)
expect() { grep -qxF "$1"$'\r' "$work/out.txt" || { echo "missing: $1"; iconv -f cp1252 -t utf-8 "$work/out.txt"; exit 1; }; }
expect '"02","PLAYTIME","1967","0","0","124","","","0"'
expect '"05","K9","120","Julie","01 02 2024"'
expect '"11","K9","PLAYTIME"'
expect '"12","PLAYTIME","Tati, Jacques"'
expect '"13","PLAYTIME","Moreau, Jeanne"'
expect "$(printf '"14","PLAYTIME","Com\xe9die"')"
echo "the exchange file holds the film with its four links"
