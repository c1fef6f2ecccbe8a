#!/usr/bin/env bash
# bobx prints on the virtual display of xvfb-run, driven as a person does: with no CUPS
# server the first start writes "PDF,PDF,liste.pdf" into WIN.INI; Liste / K7 vidéos on the
# sample collection writes liste.pdf with every film; Liste / Configurer l'imprimante opens
# the PDF driver's save dialog, and the name chosen there becomes the port of the next
# list; an empty entry is reported with its reason by both commands. Screenshots and the list's first page
# as a picture go to SHOTDIR.
# Usage: print_under_xvfb.sh BOBX BOBX_EXCHANGE SCHEMA SAMPLE SHOTDIR
set -euo pipefail
bobx=$1
exchange=$2
schema=$3
sample=$4
shots=$5
source "$(dirname "$0")/../support/poll.sh"
source "$(dirname "$0")/../support/display.sh"
display_session print
export CUPS_SERVER=$work/no-cups.sock  # no CUPS server answers here
ini=$XDG_CONFIG_HOME/bobinex/WIN.INI
mkdir -p "$work/coll" "$shots"
exists() { [ -s "$1" ]; }
liste() {  # Liste, then the item's letter; a click on the frame first gives it the focus back
    point_at "Bobinex 1.10"
    xdotool click 1
    sleep 0.3
    menu l "$1"
}

cp "$schema" "$work/coll/"
(cd "$work/coll" && "$exchange" import "$sample" >/dev/null)
(cd "$work/coll" && exec "$bobx") &
pid=$!
poll 20 viewable "A propos de ..." || { echo "the about box is not shown"; exit 1; }
point_at "A propos de ..."
xdotool key Return
poll 10 gone "A propos de ..." || { echo "Enter did not close the about box"; exit 1; }
grep -qx "device=PDF,PDF,liste.pdf" "$ini" || { echo "WIN.INI has no first printer:"; cat "$ini"; exit 1; }
echo "first start: $(grep device "$ini")"

# Liste / K7 vidéos: the PDF of WIN.INI, with the title and every film.
liste k
poll 20 exists "$work/coll/liste.pdf" || { echo "no liste.pdf"; exit 1; }
sleep 0.5
text=$(pdftotext -layout "$work/coll/liste.pdf" -)
grep -q "K7 Vidéos - Date" <<<"$text" || { echo "no title in the list:"; head <<<"$text"; exit 1; }
films=$(grep -c "^ *Réf\. K7 " <<<"$text")
[ "$films" -eq 12 ] || { echo "the list holds $films films, not 12"; exit 1; }
grep -q "Avec Jean-Paul Belmondo, Jean Seberg" <<<"$text" || { echo "the actors are not in display form"; exit 1; }
pdftoppm -png -r 50 -f 1 -l 1 "$work/coll/liste.pdf" "$shots/liste_page"
echo "Liste / K7 vidéos wrote liste.pdf with its 12 films: $shots/liste_page-1.png"

# Liste / Configurer l'imprimante: the driver's save dialog; the name chosen there.
liste f
poll 20 viewable "Imprimer dans le fichier PDF" || { echo "the set-up dialog is not shown"; exit 1; }
sleep 1
/usr/bin/import -window root "$shots/print_setup.png"
point_at "Imprimer dans le fichier PDF"
xdotool key ctrl+a
xdotool type --delay 30 "$work/coll/autre.pdf"
xdotool key Return
poll 10 gone "Imprimer dans le fichier PDF" || { echo "the set-up dialog did not close"; exit 1; }
poll 10 grep -qx "device=PDF,PDF,$work/coll/autre.pdf" "$ini" || { echo "the port was not written:"; cat "$ini"; exit 1; }
echo "set-up dialog shown ($shots/print_setup.png), new port: $(grep device "$ini")"
liste k
poll 20 exists "$work/coll/autre.pdf" || { /usr/bin/import -window root "$shots/print_fail.png"; ls "$work/coll"; echo "the list did not go to the new port"; exit 1; }
echo "the next list went to autre.pdf"

# An empty entry: the message says why and where to set it.
sed -i 's/^device=.*/device=/' "$ini"
liste k
poll 10 viewable "Erreur" || { echo "no message for an empty printer entry"; exit 1; }
sleep 0.5
/usr/bin/import -window root "$shots/print_error.png"
point_at "Erreur"
xdotool key Return
poll 10 gone "Erreur" || { echo "the message did not close"; exit 1; }
echo "empty entry reported: $shots/print_error.png"
liste f
poll 10 viewable "Erreur" || { echo "the set-up shows nothing for an empty printer entry"; exit 1; }
point_at "Erreur"
xdotool key Return
poll 10 gone "Erreur" || { echo "the set-up's message did not close"; exit 1; }
echo "the set-up reports the empty entry too"

point_at "Bobinex 1.10"
xdotool click 1
sleep 0.3
menu f q
poll 15 gone "Bobinex 1.10" || { echo "bobx did not end"; exit 1; }
wait "$pid"
pid=
echo "bobx ended cleanly"
