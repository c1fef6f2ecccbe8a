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

# Waits for a window of that exact title and gives it the keyboard, as a window manager
# would on a click (Xvfb runs none).
focus() {
    local id=""
    for _ in $(seq 1 100); do
        id=$(window_id "$1") && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window \"$1\""
    xdotool windowfocus --sync "$id"
    sleep 0.3
}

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
