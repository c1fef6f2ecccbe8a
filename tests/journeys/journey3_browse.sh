#!/usr/bin/env bash
# Journey 3, browsing: a fresh installation whose WIN.INI names a PDF file as the default
# printer ("device=PDF,PDF,FILE"), the sample collection imported from the menu. Each list
# window is opened with its details pane, a line is chosen and the pane shows that line's
# films; the film list is sorted by each key of the tool bar's sort box and printed with
# Liste > K7 vidéos each time: pdftotext finds every film once, in the order of that key.
# Last the frame holds the cassette list, the film list with its pane and a film's form:
# the README's picture, written to $BOBX_README_SHOT when that is set.
# Usage: journey3_browse.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey3
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/home" "~/Bobinex"
target=$HOME/Bobinex
pdf=$work/liste.pdf
mkdir -p "$XDG_CONFIG_HOME/bobinex"
printf '[windows]\ndevice=PDF,PDF,%s\n' "$pdf" >"$XDG_CONFIG_HOME/bobinex/WIN.INI"
export CUPS_SERVER=$work/no-cups.sock

start_from_entry "$entry"
maximise_frame
import_from_menu "$target/exemple.txt"
(cd "$target" && ./bobx-exchange export "$work/sample.txt" >/dev/null)

# Each list at the MDI client's first place: its line N chosen with the mouse, the tool
# bar's last button for the details pane, which must show as many films as the exchange
# file gives that entry (at most the four its height shows); then the close box.
DETAILS=185
line_y() { echo $((client_top + 34 + 18 * $1)); }
browse() {
    local letter=$1 line=$2 name=$3 films
    open_list "$letter"
    click 100 "$(line_y "$line")"
    click $DETAILS 36
    sleep 0.5
    shot "details_$name"
    films=$(pane_titles 210 $((client_top + 25)) 200 345)
    [ "$films" -eq "$4" ] || fail "the details pane of $name shows $films films, not $4"
    echo "$name: $films films in the details pane"
}
count() { grep -ac "$1" "$work/sample.txt" || true; }
browse k 4 VHS005 "$(count '^"11","VHS005"')"
click 803 $((client_top + 12))
browse r 7 Truffaut "$(count '^"12",.*"Truffaut, Fran')"
click 803 $((client_top + 12))
browse a 8 Gabin "$(count '^"13",.*"Gabin, Jean"')"
click 803 $((client_top + 12))
browse g 2 Drame "$(count '^"14",.*"Drame"')"
click 803 $((client_top + 12))
browse f 5 film 1

# The sort box: opened with a click, the next or previous key with the arrows, Enter.
sort_by() {
    click 260 36
    sleep 0.3
    xdotool key $1 Return
    sleep 0.6
}
previous=-
for step in "Down genre" "Down realisateur" "Down refk7" "Up Up Up titre"; do
    keys=${step% *}
    key=${step##* }
    sort_by "$keys"
    shot "sorted_$key"
    rm -f "$pdf"
    print_list "$pdf"
    pdftotext -layout "$pdf" "$work/list_$key.txt"
    grep -q "K7 Vidéos - Date" "$work/list_$key.txt" || fail "the printed list has no title"
    python3 "$(dirname "$0")/film_order.py" "$work/list_$key.txt" "$work/sample.txt" "$key" \
        "$previous" "$work/order_$key.txt" || fail "the list printed after the sort by $key is not in its order"
    previous=$work/order_$key.txt
done
pdftoppm -png -r 50 -f 1 -l 1 "$pdf" "$shots/${JOURNEY}_printed"

# The README's picture: the film list along the bottom, the cassette list at the right
# (its pane comes back open, as it was closed), the form of the film chosen in the list.
place_list 0 0 435 1024 258
bar=$(splitter_x $((client_top + 535)) 100 600)
[ -n "$bar" ] || fail "no splitter bar in the film list"
drag $((bar + 2)) $((client_top + 535)) 520 $((client_top + 535))
open_list k
place_list 0 700 0 324 430  # it comes back where it was closed, at the first place
click 760 "$(line_y 3)"
click 100 $((client_top + 435 + 34 + 18 * 5))  # LES ENFANTS DU PARADIS
xdotool key Return
sleep 1
shot frame
[ -z "${BOBX_README_SHOT:-}" ] || cp "$shots/${JOURNEY}_frame.png" "$BOBX_README_SHOT"
xdotool key Escape
sleep 0.5
quit_bobx

check_agrees "$target" "$work/after.txt"
cmp "$work/sample.txt" "$work/after.txt" || fail "browsing changed the collection"
echo "$JOURNEY: five lists with their panes, four sorts printed in order ($pdf)"
