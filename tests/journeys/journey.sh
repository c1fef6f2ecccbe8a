# The journeys' shared helpers: Bobinex driven on the virtual display of xvfb-run with
# xdotool as a person drives it, from the distribution to the windows. Source it from a
# journey script after setting JOURNEY (its name, for the screenshots) and calling
#   journey_init SOURCE_ROOT BUILD_DIR SHOTDIR
# Verbs (each stops the journey with a message and a screenshot when it fails):
#   make_distribution              the distribution folder (scripts/dist.sh) -> $dist
#   install_bobinex HOME TARGET    setup from a fresh copy of the distribution, for the
#                                  user whose home is HOME, into TARGET -> $entry
#   start_from_entry ENTRY         starts the program as a desktop does (Exec, Path),
#                                  closes the start-up about box -> $bobx_pid
#   export_from_menu FILE          ExpImp > Export into FILE
#   import_from_menu FILE          ExpImp > Import of FILE; the summary is closed
#   quit_bobx                      Fichier > Quitter; the program must end with 0
#   shot NAME                      screenshot SHOTDIR/JOURNEY_NAME.png
# and, inside the frame:
#   maximise_frame                 the frame fills the screen, as a desktop's maximise does
#   open_list LETTER               Données > K7 (k), Films (f), Réalisateurs (r), Acteurs (a)
#                                  or Genres (g)
#   place_list N X Y W H           the N-th open window, just opened, resized by its corner
#                                  and moved by its title bar to (X, Y) of the MDI client
#   click X Y, drag X1 Y1 X2 Y2    the mouse at screen coordinates
#   add_name CAPTION TEXT          Insert in the active list, TEXT typed into the entry
#                                  dialog of that caption, Enter
#   pick_line DOWNS                in the pick-list F1 opened: Down DOWNS times, Enter
#   print_list FILE                Liste > K7 vidéos into the PDF FILE named by WIN.INI
#   check_agrees DIR FILE          bobx-exchange check in DIR counts what the fresh export
#                                  FILE holds -> $counts
# Screen coordinates assume the frame maximised on the 1024 x 768 screen of the CTest entries.
# The suite hands over its own build (BUILD_DIR) to dist.sh; JOURNEY_RELEASE=1 makes the
# distribution the way a user does, optimised in build-release/.

source "$(dirname "${BASH_SOURCE[0]}")/../support/poll.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/display.sh"

journey_init() {
    root=$1
    build=$2
    shots=$3
    mkdir -p "$shots"
    work=$(mktemp -d /tmp/bobx-journey-XXXXXX)
    started=()
    trap journey_cleanup EXIT
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work/run
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

journey_cleanup() {
    local p
    for p in "${started[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}

shot() {
    /usr/bin/import -window root "$shots/${JOURNEY}_$1.png"
}

fail() {
    echo "$JOURNEY: $1"
    shot failure || true
    exit 1
}

window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }

# Runs as the user whose home is $1: the home, the configuration and the desktop's menus.
as_user() {
    export HOME=$1 XDG_CONFIG_HOME=$1/.config XDG_DATA_HOME=$1/.local/share
    mkdir -p "$HOME"
}

make_distribution() {
    if [ "${JOURNEY_RELEASE:-0}" = 1 ]; then
        dist=$("$root/scripts/dist.sh" | tail -n 1)
    else
        dist=$(BOBX_DIST_BUILD_DIR=$build "$root/scripts/dist.sh" | tail -n 1)
    fi
    [ -x "$dist/setup" ] || fail "no setup in $dist"
}

install_bobinex() {
    local home=$1 target=$2 copy pid code
    as_user "$home"
    copy=$(mktemp -d "$work/disk-XXXXXX")
    cp -a "$dist/." "$copy/"
    "$copy/setup" &
    pid=$!
    started+=("$pid")
    focus "Setup - \[Bobinex\]"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$target"
    xdotool key Return
    focus "Setup Status"
    shot "setup_status"
    xdotool key Return
    code=0
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || fail "setup ended with $code"
    entry=$(grep -l "^Name=Bobinex$" "$XDG_DATA_HOME"/applications/*.desktop | head -n 1)
    [ -n "$entry" ] || fail "setup made no desktop entry"
}

# The desktop's way: the entry's Exec (one quoted program path) run in the entry's Path.
start_from_entry() {
    local command directory
    command=$(sed -n 's/^Exec=//p' "$1" | sed -e 's/^"//' -e 's/"$//')
    directory=$(sed -n 's/^Path=//p' "$1")
    [ -x "$command" ] || fail "the entry's Exec is not a program: $command"
    (cd "$directory" && exec "$command") &
    bobx_pid=$!
    started+=("$bobx_pid")
    poll 20 viewable "A propos de ..." || fail "the program shows no about box"
    sleep 0.5
    focus "A propos de ..."
    xdotool key Return
    poll 10 gone "A propos de ..." || fail "Enter did not close the about box"
    focus "Bobinex 1.10"
}

# Types a full path into Qt's file dialog of that title and confirms it.
choose_file() {
    poll 10 viewable "$1" || fail "no file dialog \"$1\""
    focus "$1"
    xdotool type --delay 20 "$2"
    xdotool key Return
    poll 10 gone "$1" || fail "the file dialog \"$1\" did not take $2"
}

export_from_menu() {
    focus "Bobinex 1.10"
    menu e e
    choose_file "Exporter les données de Bobinex sous" "$1"
    poll 20 test -s "$1" || fail "the export wrote nothing to $1"
    sleep 0.5
}

import_from_menu() {
    focus "Bobinex 1.10"
    menu e i
    choose_file "Importer dans Bobinex" "$1"
    poll 30 viewable "Import" || fail "the import of $1 ends without its summary"
    shot "import_$(basename "$1" .txt)"
    focus "Import"
    xdotool key Return
    poll 10 gone "Import" || fail "Enter did not close the import summary"
}

quit_bobx() {
    local code=0
    focus "Bobinex 1.10"
    menu f q
    poll 15 eval '! kill -0 "$bobx_pid" 2>/dev/null' || fail "the program did not end through Fichier / Quitter"
    wait "$bobx_pid" || code=$?
    [ "$code" -eq 0 ] || fail "the program ended with $code"
}

# Xvfb runs no window manager: the frame is given the whole screen here, as a desktop's
# maximise button would.
maximise_frame() {
    xdotool windowsize "$(window_id "Bobinex 1.10")" 1024 768
    sleep 0.5
}

click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.3
}

# Presses at (X1, Y1), moves to (X2, Y2) in steps as a hand does, releases there.
drag() {
    local i
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    for i in 1 2 3 4 5; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 5)) $(($2 + ($4 - $2) * i / 5))
        sleep 0.05
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}

# The MDI client of the maximised frame starts below the tool bar, at this screen height.
client_top=55

open_list() {
    focus "Bobinex 1.10"
    menu d "$1"
    sleep 0.6
}

# A window opens at the MDI client's cascade place of its rank N (N title heights, 20
# pixels, from the corner), 4/5 of the screen wide and half its height high (819 x 374
# with its frame).
place_list() {
    local ox=$((20 * $1)) oy=$((client_top + 20 * $1))
    drag $((ox + 817)) $((oy + 372)) $((ox + $4 - 2)) $((oy + $5 - 2))
    drag $((ox + $4 / 2)) $((oy + 10)) $(($2 + $4 / 2)) $((client_top + $3 + 10))
}

add_name() {
    xdotool key Insert
    poll 10 viewable "$1" || fail "Insert opened no \"$1\""
    sleep 0.2
    xdotool type --delay 20 "$2"
    xdotool key Return
    poll 10 gone "$1" || fail "the entry dialog \"$1\" did not take $2"
    sleep 0.2
}

# The pick-list has an empty caption: its window is the program's other visible window.
pick_list_shown() {
    [ -n "$(xdotool search --onlyvisible --class bobx 2>/dev/null | grep -vx "$(window_id "Bobinex 1.10")")" ]
}

pick_line() {
    local i
    poll 10 pick_list_shown || fail "F1 opened no pick-list"
    sleep 0.3
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
    poll 10 eval '! pick_list_shown' || fail "Enter did not close the pick-list"
    sleep 0.3
}

stamp() { stat -c %Y.%s "$1" 2>/dev/null || true; }
rewritten() { [ -s "$1" ] && [ "$(stamp "$1")" != "$2" ]; }

print_list() {
    local before
    before=$(stamp "$1")
    focus "Bobinex 1.10"
    menu l k
    poll 20 rewritten "$1" "$before" || fail "Liste > K7 vidéos wrote no $1"
    sleep 0.5
}

# bobx-exchange check's counts against the records and links of the fresh export FILE:
# actors, films, genres, directors, cassettes are the lines 01 to 05, casts the 13 links.
check_agrees() {
    local dir=$1 file=$2 expected
    (cd "$dir" && ./bobx-exchange export "$file" >/dev/null) || fail "bobx-exchange cannot export $dir"
    counts=$(cd "$dir" && ./bobx-exchange check) || fail "bobx-exchange check fails in $dir"
    expected=$(awk -F'"' '
        {n[$2]++}
        END {printf "Acteur %d\nCast %d\nFilm %d\nGenre %d\nRealisateur %d\nReferenceK7 %d\n",
             n["01"], n["13"], n["02"], n["03"], n["04"], n["05"]}' "$file")
    [ "$(awk '{print $1, $2}' <<<"$counts")" = "$expected" ] ||
        { echo "$counts"; fail "bobx-exchange check does not count what the export holds: $expected"; }
}

# How many film titles (the details pane writes them in blue) the screen shows in the
# rectangle W x H at (X, Y): the bands of rows holding blue pixels.
pane_titles() {
    /usr/bin/import -window root "$work/screen.png"
    /usr/bin/convert "$work/screen.png" -crop "$3x$4+$1+$2" txt:- |
        awk -F'[,:]' '/#0000FF/ {rows[$2] = 1} END {
            n = 0; last = -10
            for (y = 0; y < 10000; y++) if (y in rows) { if (y > last + 1) n++; last = y }
            print n }'
}

# The screen x of a list window's splitter bar: the first run of its grey columns right
# of the list, on the row Y, between X1 and X2, on the screen or the screenshot IMAGE.
splitter_x() {
    local image=${4:-$work/screen.png}
    [ -n "${4:-}" ] || /usr/bin/import -window root "$image"
    /usr/bin/convert "$image" -crop "$(($3 - $2))x1+$2+$1" txt:- |
        awk -F'[,:]' -v x0="$2" 'NR > 1 && /#C0C0C0/ && !found {print x0 + $1; found = 1}'
}
