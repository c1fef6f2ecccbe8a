#!/usr/bin/env bash
# Journey 5, quitting and starting again: in a fresh installation holding the sample
# collection, the five lists are arranged with the mouse (placed, sized, three with their
# details pane, two splitters dragged, a line chosen in each); Fichier > Quitter; at the
# next start from the desktop entry the lists, reopened from the menu in the same order,
# come back as they were left: the MDI client shows the same pixels and BOBX.INI the same
# lines after a second quit. The collection is unchanged (bobx-exchange check, export).
# Usage: journey5_restart.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey5
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/home" "~/Bobinex"
target=$HOME/Bobinex
start_from_entry "$entry"
maximise_frame
import_from_menu "$target/exemple.txt"
(cd "$target" && ./bobx-exchange export "$work/before.txt" >/dev/null)

DETAILS=185
# A window's line N at the screen x X, for a window whose top is at client height TOP.
choose() { click "$1" $((client_top + $2 + 34 + 18 * $3)); }
# Drags the splitter bar found on the client height Y, between X1 and X2, by DX.
move_bar() {
    local bar
    bar=$(splitter_x $((client_top + $1)) "$2" "$3")
    [ -n "$bar" ] || fail "no splitter bar between $2 and $3"
    drag $((bar + 2)) $((client_top + $1)) $((bar + 2 + $4)) $((client_top + $1))
}

open_list k
place_list 0 0 0 500 230
click $DETAILS 36
move_bar 100 20 480 120
choose 60 0 2
open_list r
place_list 1 504 0 520 230
choose 700 0 3
open_list a
place_list 2 0 235 500 225
click $DETAILS 36
choose 60 235 8
open_list g
place_list 3 504 235 520 225
choose 700 235 2
open_list f
place_list 4 0 465 1024 228
click $DETAILS 36
move_bar 565 100 900 300
choose 100 465 5
xdotool mousemove 1000 $((client_top + 5))
sleep 0.5
shot before
quit_bobx
profile=$target/BOBX.INI
lines() { sed -n '/^\[Listes\]/,/^\[/p' "$profile" | grep -a = | LC_ALL=C sort; }
first=$(lines)
[ "$(wc -l <<<"$first")" -eq 5 ] || { echo "$first"; fail "BOBX.INI does not hold the five lists"; }

start_from_entry "$entry"
maximise_frame
for letter in k r a g f; do open_list $letter; done
xdotool mousemove 1000 $((client_top + 5))
sleep 0.8
shot after
# The share of a splitter is kept to six digits and the bar's place comes back truncated:
# it may come back one pixel to the left. The bars found on both pictures; the cassette
# list's pane, right of its bar, is left out of the pixel comparison.
bars=""
for name in before after; do
    bars+=" $(splitter_x $((client_top + 100)) 20 480 "$shots/${JOURNEY}_$name.png")"
done
read -r bar_before bar_after <<<"$bars"
[ $((bar_before - bar_after)) -ge 0 ] && [ $((bar_before - bar_after)) -le 1 ] ||
    fail "the cassette list's splitter came back at $bar_after, not $bar_before"
for name in before after; do
    /usr/bin/convert "$shots/${JOURNEY}_$name.png" -fill black \
        -draw "rectangle $((bar_after - 2)),$client_top 499,$((client_top + 229))" \
        -crop 1024x690+0+$client_top "$work/$name.png"
done
differ=$(/usr/bin/compare -metric AE "$work/before.png" "$work/after.png" "$shots/${JOURNEY}_difference.png" 2>&1 || true)
[ "$differ" = 0 ] || fail "the lists do not come back as they were left: $differ pixels differ (${JOURNEY}_difference.png)"
quit_bobx
second=$(lines)
[ "$first" = "$second" ] || { printf '%s\n--\n%s\n' "$first" "$second"; fail "the profile lines changed"; }

check_agrees "$target" "$work/after.txt"
cmp "$work/before.txt" "$work/after.txt" || fail "the collection changed"
echo "$JOURNEY: five lists came back as they were left; $(tr '\n' ' ' <<<"$counts")unchanged"
