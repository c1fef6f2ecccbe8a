# Shell helpers for the tests that drive programs on a display (X, through xwininfo and
# xdotool): source it after poll.sh.
#   viewable TITLE        a window of that title is mapped and viewable
#   gone TITLE            no such window is viewable
#   menu KEY ITEM         opens a menu of the focused window with Alt+KEY and picks ITEM
viewable() { xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
gone() { ! viewable "$1"; }
menu() {
    xdotool key "alt+$1"
    sleep 0.4
    xdotool key "$2"
}
