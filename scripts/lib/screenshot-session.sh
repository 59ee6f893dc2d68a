# Shared start of the screenshot scripts (docs/player/take-screenshots.sh,
# docs/chooser/take-screenshots.sh); POSIX sh, sourced after ROOT and BUILD are set:
#
#   . "$ROOT/scripts/lib/screenshot-session.sh"
#
# Defines fail (which also lists the windows of the virtual display), loads player-session.sh,
# checks the tools and the build, and makes the scratch folder WORK whose background processes
# (PIDS) end with the script.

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
