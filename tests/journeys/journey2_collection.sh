#!/usr/bin/env bash
# Journey 2, a collection built from nothing with the keyboard and the mouse: in a fresh
# installation, the list windows arranged with the mouse along the frame's right edge;
# three genres, three directors and four actors typed into the entry dialog of their list;
# three cassettes entered in the cassette form, the third lent with a loan date; five films
# entered in the film form, each with its genre chosen in the genre box, its director
# picked with F1 from the pick-list and its actors dragged from the actor list, its
# cassette typed or dragged from the cassette list. Then Fichier > Quitter, and the
# collection as bobx-exchange exports and counts it.
# Usage: journey2_collection.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey2
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/home" "~/Bobinex"
target=$HOME/Bobinex
start_from_entry "$entry"
maximise_frame

# The lists down the right edge, the film list along the bottom; each gets its entries.
open_list g
place_list 0 724 515 300 178
for genre in "Comédie" "Drame" "Policier"; do add_name "Saisie/Mise à jour d'un genre" "$genre"; done
open_list r
place_list 1 724 170 300 170
for name in "Jean Renoir" "Jacques Becker" "Jacques Tati"; do
    add_name "Saisie/Mise à jour d'un réalisateur" "$name"
done
open_list a
place_list 2 724 340 300 175
for name in "Jean Gabin" "Lino Ventura" "Jeanne Moreau" "Jacques Tati"; do
    add_name "Saisie/Mise à jour d'un acteur" "$name"
done
open_list k
place_list 3 724 0 300 170
open_list f
place_list 4 0 470 720 224
shot lists

# The screen lines of the entries in the visible part of their lists (sorted by name).
k7_line() { echo $((client_top + 34 + 18 * $1)); }     # K1, K2, K3
actor_line() { echo $((client_top + 375 + 18 * $1)); } # Gabin, Moreau, Tati, Ventura
list_x=880

# The cassette form, from the cassette list: reference, length, lent to, since (Tab
# between the fields, Enter for OK).
cassette() {
    focus "Bobinex 1.10"
    click $list_x "$(k7_line 0)"
    xdotool key Insert
    sleep 0.7
    xdotool type --delay 20 "$1"
    xdotool key Tab
    xdotool type --delay 20 "$2"
    xdotool key Tab
    [ -z "${3:-}" ] || xdotool type --delay 20 "$3"
    xdotool key Tab
    [ -z "${4:-}" ] || xdotool type --delay 20 "$4"
    [ -z "${4:-}" ] || shot cassette_lent
    xdotool key Return
    sleep 0.5
}
cassette K1 240
cassette K2 180
cassette K3 240 Julie 01022024

# The film form opens at the cascade place of rank 5, (100, 100) of the client; its
# fields lie where its template puts them, in dialog units of 9/4 by 13/8 pixels.
form_x=105
form_y=$((client_top + 125))
at_field() { click $((form_x + $1 * 9 / 4)) $((form_y + $2 * 13 / 8)); }
form_title() { click 400 $((form_y - 14)); }  # brings the form forward after a drag
to_field() { drag "$1" "$2" $((form_x + $3 * 9 / 4)) $((form_y + $4 * 13 / 8)); }

# film TITLE MINUTES YEAR GENRE DIRECTOR CASSETTE BW ACTOR...: GENRE and DIRECTOR are the
# ranks in the genre box and the pick-list (alphabetical); CASSETTE is typed, or dragged
# from the cassette list when it is a line number; BW 1 ticks N&B.; each ACTOR is a line
# of the actor list dragged onto the actors field.
film() {
    local title=$1 minutes=$2 year=$3 genre=$4 director=$5 cassette=$6 bw=$7 actor i
    shift 7
    focus "Bobinex 1.10"
    click 300 $((client_top + 500))  # the film list
    xdotool key Insert
    sleep 0.8
    if [[ $cassette =~ ^[0-9]$ ]]; then
        to_field $list_x "$(k7_line "$cassette")" 56 14
        form_title
    else
        xdotool type --delay 20 "$cassette"
    fi
    at_field 115 36
    xdotool type --delay 20 "$title"
    xdotool key Tab
    xdotool type --delay 20 "$minutes"
    xdotool key Tab   # the genre box
    for ((i = 0; i <= genre; i++)); do xdotool key Down; done
    xdotool key Tab   # the director
    xdotool key F1
    pick_line "$director"
    for actor in "$@"; do
        to_field $list_x "$(actor_line "$actor")" 237 90
    done
    form_title
    [ "$bw" = 0 ] || at_field 30 122
    at_field 161 122  # the year
    xdotool type --delay 20 "$year"
    [ "$title" != "Touchez pas au grisbi" ] || shot film_form
    xdotool key Return
    sleep 0.6
}
film "La Grande Illusion" 114 1937 1 1 K1 1 0
film "La Bete humaine" 100 1938 1 1 0 1 0
film "Touchez pas au grisbi" 94 1954 2 0 1 1 0 3 1
film "Playtime" 124 1967 0 2 2 0 2
film "Mon Oncle" 116 1958 0 2 K3 0 2
# K3 in the cassette list, its details pane from the tool bar's last button: its two films.
click $list_x "$(k7_line 2)"
click 185 36
sleep 0.5
shot collection
/usr/bin/convert "$shots/${JOURNEY}_collection.png" -crop 200x60+810+80 -format %c histogram:info: |
    grep -qi '#0000FF' || fail "the details pane of K3 shows no film title"
quit_bobx

check_agrees "$target" "$work/collection.txt"
expected_counts=$'Acteur 4\nCast 7\nFilm 5\nGenre 3\nRealisateur 3\nReferenceK7 3'
[ "$(awk '{print $1, $2}' <<<"$counts")" = "$expected_counts" ] || { echo "$counts"; fail "the collection does not hold what was entered"; }
expect() {
    grep -qxF "$(printf '%s' "$1" | iconv -f utf-8 -t cp1252)"$'\r' "$work/collection.txt" ||
        { iconv -f cp1252 -t utf-8 "$work/collection.txt"; fail "the export lacks $1"; }
}
for line in '"01","Gabin, Jean"' '"01","Moreau, Jeanne"' '"01","Tati, Jacques"' '"01","Ventura, Lino"' \
    '"03","Comédie"' '"03","Drame"' '"03","Policier"' \
    '"04","Becker, Jacques"' '"04","Renoir, Jean"' '"04","Tati, Jacques"' \
    '"05","K1","240","",""' '"05","K2","180","",""' '"05","K3","240","Julie","01 02 2024"' \
    '"02","LA GRANDE ILLUSION","1937","0","1","114","","","0"' \
    '"02","LA BETE HUMAINE","1938","0","1","100","","","0"' \
    '"02","TOUCHEZ PAS AU GRISBI","1954","0","1","94","","","0"' \
    '"02","PLAYTIME","1967","0","0","124","","","0"' \
    '"02","MON ONCLE","1958","0","0","116","","","0"' \
    '"11","K1","LA GRANDE ILLUSION"' '"11","K1","LA BETE HUMAINE"' '"11","K2","TOUCHEZ PAS AU GRISBI"' \
    '"11","K3","PLAYTIME"' '"11","K3","MON ONCLE"' \
    '"12","LA GRANDE ILLUSION","Renoir, Jean"' '"12","LA BETE HUMAINE","Renoir, Jean"' \
    '"12","TOUCHEZ PAS AU GRISBI","Becker, Jacques"' '"12","PLAYTIME","Tati, Jacques"' \
    '"12","MON ONCLE","Tati, Jacques"' \
    '"13","LA GRANDE ILLUSION","Gabin, Jean"' '"13","LA BETE HUMAINE","Gabin, Jean"' \
    '"13","TOUCHEZ PAS AU GRISBI","Gabin, Jean"' '"13","TOUCHEZ PAS AU GRISBI","Ventura, Lino"' \
    '"13","TOUCHEZ PAS AU GRISBI","Moreau, Jeanne"' '"13","PLAYTIME","Tati, Jacques"' \
    '"13","MON ONCLE","Tati, Jacques"' \
    '"14","LA GRANDE ILLUSION","Drame"' '"14","LA BETE HUMAINE","Drame"' \
    '"14","TOUCHEZ PAS AU GRISBI","Policier"' '"14","PLAYTIME","Comédie"' '"14","MON ONCLE","Comédie"'; do
    expect "$line"
done
echo "$JOURNEY: $(tr '\n' ' ' <<<"$counts")entered with the keyboard and the mouse"
