# Shell helpers for the tests that drive programs on a display (X, through xwininfo and
# xdotool): source it after poll.sh.
#   viewable TITLE        a window of that title is mapped and viewable
#   gone TITLE            no such window is viewable
#   ended                 the program the test started, whose process id is in $pid, has ended
#   geometry TITLE        sets x, y (the top left corner on the screen), w and h (the size)
#                         of that window
#   point_at TITLE [N]    moves the pointer to the middle across of that window and 1/N of the
#                         way down (N 2, the middle, unless told); without a window manager
#                         the keyboard follows the pointer
#   window TITLE          waits up to 10 s for a visible window of exactly that title (read
#                         as a regular expression: brackets escaped) and prints its id; if
#                         none comes, says so on standard error and returns 1
#   focus TITLE           waits for it as window does and gives it the keyboard, as a window
#                         manager would on a click (Xvfb runs none); if none comes, fail
#   menu KEY ITEM         opens a menu of the focused window with Alt+KEY and picks ITEM
#   display_session NAME  the test's session: Qt on X, a fresh folder $work
#                         (/tmp/bobx-NAME-XXXXXX) holding the configuration, and $pid, the
#                         program the test starts, killed and $work removed on exit; also a
#                         fail MESSAGE that prints it, screenshots SHOTDIR/NAME_failure.png
#                         ($shots) and exits 1, for a script to redefine if it needs another
viewable() { xwininfo -name "$1" 2>/dev/null | grep -aq "Map State: IsViewable"; }
gone() { ! viewable "$1"; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
geometry() {
    local info
    info=$(xwininfo -name "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
}
point_at() {
    local x y w h
    geometry "$1"
    xdotool mousemove $((x + w / 2)) $((y + h / ${2:-2}))
    sleep 0.3
}
window() {
    local id
    for _ in $(seq 1 100); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}
focus() {
    local id
    id=$(window "$1" 2>/dev/null) || fail "no window \"$1\""
    xdotool windowfocus --sync "$id"
    sleep 0.3
}
menu() {
    xdotool key "alt+$1"
    sleep 0.4
    xdotool key "$2"
}
display_session() {
    session=$1
    export QT_QPA_PLATFORM=xcb
    work=$(mktemp -d "/tmp/bobx-$session-XXXXXX")
    export XDG_CONFIG_HOME=$work/config
    pid=
    cleanup() {
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT
    fail() {
        echo "$*"
        /usr/bin/import -window root "$shots/${session}_failure.png" || true
        exit 1
    }
}
