#!/bin/sh
# The desktop player's memory and idle CPU use, measured on a virtual display:
#
#   bench/player/player-resources.sh [BUILD_DIR]      (default: build/)
#
# Needs Palvina, Fennick, palvina_data, palvina_skins and palvina-make-demo built in BUILD_DIR,
# and Xvfb, xdotool, xprop, curl and python3. Prints one line per figure; see bench/README.md.
# Environment: SCREEN (1920x1080x24), PICTURES (100), IDLE_SECONDS (30).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
PICTURES=${PICTURES:-100}
IDLE_SECONDS=${IDLE_SECONDS:-30}
SCREEN=${SCREEN:-1920x1080x24}
BAR_NAME="Kestova画报浏览器"

fail() { echo "player-resources: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/player-session.sh"
need_tools Xvfb xdotool xprop curl python3
need_player_build

# The ports of the content addresses the player was built with.
address_fault() {
    case "$2" in
        http://127.0.0.1:*/) fail "cannot read a port from $1 = $2" ;;
        *) fail "the player fetches from $2, not from this machine" ;;
    esac
}
SITE_PORT=$(port_of PALVINA_SITE_URL)
MIRROR_PORT=$(port_of PALVINA_MIRROR_URL)

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    for pid in $PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A program folder of its own (copied: the player finds its folder through /proc/self/exe).
make_program_folder 0 0

# The demo content on both ports.
for port in "$SITE_PORT" "$MIRROR_PORT"; do
    status=0
    curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$port/" || status=$?
    [ "$status" -eq 7 ] || fail "port $port is taken by another program"
done
"$BUILD/tools/palvina-make-demo" "$WORK/demo" --site "http://127.0.0.1:$SITE_PORT/" >/dev/null
for port in "$SITE_PORT" "$MIRROR_PORT"; do
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$WORK/demo" >/dev/null 2>&1 &
    PIDS="$PIDS $!"
done
i=0
until curl -sf -o /dev/null "http://127.0.0.1:$SITE_PORT/PalvinaDown/update.dll"; do
    i=$((i + 1)); [ "$i" -lt 100 ] || fail "the demo server did not start"; sleep 0.1
done

# A virtual display of our own.
n=$(( ($$ % 400) + 500 ))
while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "$SCREEN" -noreset -nolisten tcp >/dev/null 2>&1 &
PIDS="$PIDS $!"
i=0
until [ -e "/tmp/.X11-unix/X${n}" ]; do
    i=$((i + 1)); [ "$i" -lt 200 ] || fail "Xvfb did not start"; sleep 0.05
done
export DISPLAY=":$n"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | sed -n 's/.*# //p'; }
rss_kib() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$PLAYER/status"; }
hwm_kib() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$PLAYER/status"; }
# utime + stime in clock ticks (fields 14 and 15; the name in field 2 holds no blanks here).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$PLAYER/stat"; }
TICKS=$(getconf CLK_TCK)
idle_cpu() {  # percent of one core over IDLE_SECONDS
    before=$(cpu_ticks)
    sleep "$IDLE_SECONDS"
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$TICKS" -v s="$IDLE_SECONDS" 'BEGIN { printf "%.2f%% of one core (%d ticks in %d s)", 100 * t / hz / s, t, s }'
}

# A spot of the bare desktop, away from the bar, the caption window and the notices.
BARE_X=200
BARE_Y=700

XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK" "$APP/Palvina" >"$WORK/player.log" 2>&1 &
PLAYER=$!
PIDS="$PIDS $PLAYER"
xdotool mousemove "$BARE_X" "$BARE_Y"

# Started: the first picture is the wallpaper and the whole channel has arrived.
i=0
until [ -n "$(root_pixmap)" ]; do
    i=$((i + 1))
    { [ "$i" -lt 600 ] && kill -0 "$PLAYER" 2>/dev/null; } || { cat "$WORK/player.log" >&2; fail "no picture within a minute"; }
    sleep 0.1
done
COUNT=$(sed -n 's/^Count=\([0-9]*\).*/\1/p' "$WORK/demo/PalvinaDown/Images/Illustrated/0/config.dll")
i=0
until [ "$(ls "$APP/Images/Illustrated/0/" | grep -c '\.jpg$')" -ge "$COUNT" ]; do
    i=$((i + 1)); [ "$i" -lt 600 ] || fail "the channel did not arrive"; sleep 0.1
done
BAR=$(xdotool search --onlyvisible --name "$BAR_NAME" | head -n 1)
[ -n "$BAR" ] || fail "no bar"
place_of "$BAR"
BAR_X=$X
BAR_Y=$Y
echo "screen $SCREEN; channel of $COUNT pictures; PlayTime 600000 (the timer does not play during the idle runs)"
echo "resident memory after start:        $(rss_kib) KiB"
echo "CPU idle, bar expanded:             $(idle_cpu)"

# PICTURES pictures through nextButton (277,1,27,28), each waited for on the root window; twice,
# so that a growth from the first hundred to the second shows a leak.
next_pictures() {
    start=$(date +%s.%N)
    shown=0
    while [ "$shown" -lt "$PICTURES" ]; do
        before=$(root_pixmap)
        xdotool mousemove $((BAR_X + 290)) $((BAR_Y + 15)) click 1
        i=0
        while [ "$(root_pixmap)" = "$before" ]; do
            i=$((i + 1)); [ "$i" -lt 300 ] || fail "nextButton showed no new picture (after $shown)"; sleep 0.02
        done
        shown=$((shown + 1))
    done
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v n="$PICTURES" 'BEGIN { printf "%.0f ms a picture", 1000 * (e - s) / n }'
}
for round in 1 2; do
    timing=$(next_pictures)
    echo "resident memory after $((round * PICTURES)) pictures:   $(rss_kib) KiB (peak so far $(hwm_kib) KiB; $timing, click to root)"
done

# Collapsed (collapseButton at 4,1,14,14), the pointer away: slideTimer runs every 20 ms.
xdotool mousemove $((BAR_X + 11)) $((BAR_Y + 8)) click 1
xdotool mousemove "$BARE_X" "$BARE_Y"
sleep 1  # the bar slides up (15 ticks of 20 ms) before the measurement
echo "CPU idle, bar collapsed:            $(idle_cpu)"
echo "resident memory at the end:         $(rss_kib) KiB"

# Close as a user does: the pointer into the hot zone drops the bar, then exitButton (348,2,11,10).
xdotool mousemove $((BAR_X + 353)) 7
i=0
while place_of "$BAR" && [ "$Y" -ne 0 ] && [ "$i" -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
xdotool click 1
i=0
while kill -0 "$PLAYER" 2>/dev/null && [ "$i" -lt 100 ]; do i=$((i + 1)); sleep 0.1; done
if kill -0 "$PLAYER" 2>/dev/null; then
    echo "(the player did not close from its bar; ended)"
fi
