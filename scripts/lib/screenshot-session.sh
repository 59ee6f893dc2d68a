# Shared start of the screenshot scripts (docs/player/, docs/chooser/ and docs/albums/
# take-screenshots.sh); POSIX sh, sourced after ROOT and BUILD are set:
#
#   . "$ROOT/scripts/lib/screenshot-session.sh"
#
# Defines fail (which also lists the windows of the virtual display), loads player-session.sh,
# checks the tools and the build, makes the scratch folder WORK whose background processes
# (PIDS) end with the script, and defines open_chooser.

fail() {
    echo "take-screenshots: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "windows on $DISPLAY:" >&2
        xwininfo -root -tree 2>/dev/null | grep '"' >&2
    fi
    exit 1
}
. "$ROOT/scripts/lib/player-session.sh"
need_tools Xvfb openbox xdotool xprop curl python3 iconv import convert
need_player_build

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    set +e
    for pid in $PIDS; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Opens the channel chooser from the running player's bar, once the start notice has slid away:
# a click on the channel button channelButton (38,3,60,24). Sets BAR and CHOOSER, leaves X and
# Y at the chooser's place and the pointer beside it. Needs BAR_NAME and CHOOSER_NAME.
open_chooser() {
    BAR=$(window_named "$BAR_NAME")
    place_of "$BAR"
    sleep 2
    xdotool mousemove $((X + 68)) $((Y + 15)) click 1
    wait_for 100 window_named "$CHOOSER_NAME"
    CHOOSER=$(window_named "$CHOOSER_NAME")
    place_of "$CHOOSER"
    xdotool mousemove $((X + 800)) $((Y + 300))
}
