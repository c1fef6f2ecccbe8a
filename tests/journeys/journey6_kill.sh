#!/usr/bin/env bash
# Journey 6, bobx killed with SIGKILL: in a fresh installation holding the sample, a film
# is entered in the film form and bobx is killed while OK saves it (strace slows the
# database's writes and tells when the first one has reached the write-ahead log); then,
# started again, an import of a large generated file from the menu is killed when a third
# of the file has been read. At each next start the collection is whole, as it was before
# or as it is after (never half), and bobx-exchange check agrees with a fresh export.
# Usage: journey6_kill.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey6
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/home" "~/Bobinex"
target=$HOME/Bobinex
python3 "$(dirname "$0")/big_collection.py" 40000 "$work/big.txt"
start_from_entry "$entry"
maximise_frame
import_from_menu "$target/exemple.txt"
(cd "$target" && ./bobx-exchange export "$work/before.txt" >/dev/null)

killed() {
    kill -KILL "$bobx_pid"
    wait "$bobx_pid" 2>/dev/null || true
}
# The next start from the desktop entry, the film list shown, Fichier > Quitter.
next_start() {
    start_from_entry "$entry"
    maximise_frame
    open_list f
    shot "$1"
    quit_bobx
    check_agrees "$target" "$work/$1.txt"
}

# 1. The film form, typed with the keyboard; OK while strace holds each database write.
open_list f
xdotool key Insert
sleep 0.8
xdotool type --delay 20 "VHS003"
xdotool key Tab Tab
xdotool type --delay 20 "La Regle du jeu"
xdotool key Tab
xdotool type --delay 20 "110"
xdotool key Tab Down Down Down Tab  # Drame
xdotool type --delay 20 "Jean Renoir"
xdotool key Tab
xdotool type --delay 20 "Jean Gabin"
xdotool key Return
click $((25 + 161 * 9 / 4)) $((client_top + 45 + 122 * 13 / 8))  # the year
xdotool type --delay 20 "1939"
shot film_form
strace -f -y -p "$bobx_pid" -e trace=pwrite64,fdatasync,fsync \
    -e inject=pwrite64:delay_enter=200000 -o "$work/strace.log" &
tracer=$!
started+=("$tracer")
sleep 1
kill -0 "$tracer" 2>/dev/null || fail "strace cannot attach to bobx (the system refuses ptrace)"
xdotool key Return
poll 20 grep -q 'db-wal>.*) = [0-9]' "$work/strace.log" || fail "the save wrote nothing to the log"
killed
wait "$tracer" 2>/dev/null || true
echo "killed after $(grep -c 'db-wal>.*) = [0-9]' "$work/strace.log") writes to the log"
next_start after_form
new=$(comm -13 <(LC_ALL=C sort "$work/before.txt") <(LC_ALL=C sort "$work/after_form.txt"))
lost=$(comm -23 <(LC_ALL=C sort "$work/before.txt") <(LC_ALL=C sort "$work/after_form.txt"))
[ -z "$lost" ] || fail "records were lost: $lost"
if [ -z "$new" ]; then
    echo "the film form's save: the collection as before"
else
    for kind in 02 11 12 13 14; do
        grep -aq "^\"$kind\",.*\"LA REGLE DU JEU\"" <<<"$new" || { echo "$new"; fail "half a film was stored: no $kind line"; }
    done
    [ "$(wc -l <<<"$new")" -eq 5 ] || { echo "$new"; fail "more than the film was stored"; }
    echo "the film form's save: the collection with the whole film"
fi

# 2. ExpImp > Import of the large file, killed when a third of it has been read.
cp -a "$target" "$work/copy"
start_from_entry "$entry"
maximise_frame
focus "Bobinex 1.10"
menu e i
poll 10 viewable "Importer dans Bobinex" || fail "no import dialog"
focus "Importer dans Bobinex"
xdotool type --delay 10 "$work/big.txt"
read_bytes() { awk '/^rchar/ {print $2}' "/proc/$bobx_pid/io"; }
base=$(read_bytes)
third=$(($(stat -c %s "$work/big.txt") / 3))
xdotool key Return
poll 30 eval '[ $(($(read_bytes) - base)) -ge $third ]' || fail "the import did not read its file"
viewable "Import" && fail "the import ended before it could be killed"
shot import_running
killed
next_start after_import
if cmp -s "$work/after_form.txt" "$work/after_import.txt"; then
    echo "the import: the collection as before"
else
    (cd "$work/copy" && ./bobx-exchange import "$work/big.txt" >/dev/null && ./bobx-exchange export "$work/whole.txt" >/dev/null)
    cmp "$work/whole.txt" "$work/after_import.txt" || fail "the killed import left half of the file in the collection"
    echo "the import: the collection with the whole file"
fi
echo "$JOURNEY: killed twice, the collection whole each time: $(tr '\n' ' ' <<<"$counts")"
