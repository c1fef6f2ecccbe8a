#!/usr/bin/env bash
# Journey 4, exchanging: two fresh installations by setup for two users. In the first,
# ExpImp > Import reads the sample collection installed beside the program, and ExpImp >
# Export writes it out; in the second, that file is imported and exported again through
# the menus. The two exports are byte for byte equal, and equal to what bobx-exchange
# exports from each collection. Then the first imports one more film behind its open film
# list: the printed list and the film list show it.
# Usage: journey4_exchange.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey4
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/first" "~/Bobinex"
first_entry=$entry
first=$HOME/Bobinex
install_bobinex "$work/second" "~/Collection"
second_entry=$entry
second=$HOME/Collection

as_user "$work/first"
start_from_entry "$first_entry"
import_from_menu "$first/exemple.txt"
export_from_menu "$work/premier.txt"
shot first_exported
quit_bobx

as_user "$work/second"
start_from_entry "$second_entry"
import_from_menu "$work/premier.txt"
export_from_menu "$work/second.txt"
quit_bobx

cmp "$work/premier.txt" "$work/second.txt" || fail "the second installation's export differs from the first"
(cd "$first" && ./bobx-exchange export "$work/tool-first.txt" >/dev/null)
(cd "$second" && ./bobx-exchange export "$work/tool-second.txt" >/dev/null)
cmp "$work/premier.txt" "$work/tool-first.txt" || fail "the menu's export differs from bobx-exchange's"
cmp "$work/second.txt" "$work/tool-second.txt" || fail "the second menu export differs from bobx-exchange's"
(cd "$second" && ./bobx-exchange check) >"$work/check"
grep -Eq "^Film +12$" "$work/check" || { cat "$work/check"; fail "the second collection lacks the sample's 12 films"; }

# Back in the first: the film list opened, then a file with one more film imported (the
# import closes the list), then the printed list and the film list again show that film.
as_user "$work/first"
pdf=$work/liste.pdf
printf '[windows]\ndevice=PDF,PDF,%s\n' "$pdf" >"$XDG_CONFIG_HOME/bobinex/WIN.INI"
export CUPS_SERVER=$work/no-cups.sock
printf '"02","Hatari!","1962","0","0","157","","",""\r\n' >"$work/ajout.txt"
start_from_entry "$first_entry"
maximise_frame
open_list f
import_from_menu "$work/ajout.txt"
print_list "$pdf"
pdftotext -layout "$pdf" "$work/liste.txt"
[ "$(grep -c "Réf. K7" "$work/liste.txt")" -eq 13 ] || fail "the list printed after the import has not its 13 films"
grep -q "Hatari!" "$work/liste.txt" || fail "the list printed after the import lacks the imported film"
open_list f
shot films_after_import
quit_bobx

echo "$JOURNEY: $(wc -l <"$work/premier.txt") lines exported, imported and exported again, byte for byte equal"
