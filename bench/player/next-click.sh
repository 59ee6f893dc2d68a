#!/bin/sh
# How long a click on the bar's "下一幅" takes to reach the root window as the new wallpaper, with
# the next picture made ahead and without (PALVINA_PREPARE_AHEAD=0), on a virtual display:
#
#   bench/player/next-click.sh [BUILD_DIR]      (default: build/)
#
# Needs Palvina, Fennick, SharePage, palvina_data, palvina_skins and palvina-make-demo built in
# BUILD_DIR, the ports of the demo content (8000, 8001, 8080) free, and Xvfb, openbox, xdotool,
# xprop, xwininfo, curl and python3. For each mode it starts the player on demo channel 0 of the
# class CLASS (0 pictorial pages of about 700 x 950 on black, 1 wallpapers of 1920 x 1080
# stretched to the screen), waits until the channel has arrived, then clicks CLICKS times, PAUSE seconds apart (so
# that the worker has made the next picture, as it has when a person clicks), and prints the
# median, mean, lowest and highest time from the click to the root window's new pixmap.
# With LOAD=1 every core is kept busy by a loop at normal priority (one per core, started once the
# channel has arrived and ended with the run, also when it fails), as a build running alongside
# would: the worker that makes pictures ahead runs at a lower priority than these loops.
# Environment: SCREEN (1920x1080x24), CLICKS (40), PAUSE (0.6), MODES ("1 0"), CLASS (0), LOAD (0).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
SCREEN=${SCREEN:-1920x1080x24}
CLICKS=${CLICKS:-40}
PAUSE=${PAUSE:-0.6}
MODES=${MODES:-"1 0"}
CLASS=${CLASS:-0}
LOAD=${LOAD:-0}
case "$CLASS" in
    0) FOLDER=Illustrated ;;
    1) FOLDER=Wallpaper ;;
    *) echo "next-click: CLASS is 0 or 1" >&2; exit 1 ;;
esac
BAR_NAME="Kestova画报浏览器"

fail() { echo "next-click: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/player-session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo curl python3
need_player_build

now_ns() { date +%s%N; }

# With LOAD=1, a busy loop per core at normal priority, added to PIDS.
start_load() {
    [ "$LOAD" = 1 ] || return 0
    k=0
    while [ "$k" -lt "$(nproc)" ]; do
        sh -c 'while :; do :; done' &
        PIDS="$PIDS $!"
        k=$((k + 1))
    done
}

# One run of the player in a session of its own; prints the figures of one mode.
measure() {
    mode=$1
    WORK=$(mktemp -d)
    PIDS=""
    trap 'for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
    trap 'exit 1' HUP INT TERM
    make_program_folder 0 0
    sed -i "s/^ClassId=0/ClassId=$CLASS/" "$APP/config.ini"
    PALVINA_PREPARE_AHEAD=$mode
    export PALVINA_PREPARE_AHEAD
    start_demo_session

    count=$(sed -n 's/^Count=\([0-9]*\).*/\1/p' "$WORK/demo/PalvinaDown/Images/$FOLDER/0/config.dll")
    i=0
    until [ "$(ls "$APP/Images/$FOLDER/0/" | grep -c '\.jpg$')" -ge "$count" ]; do
        i=$((i + 1)); [ "$i" -lt 600 ] || fail "the channel did not arrive"; sleep 0.1
    done
    bar=$(window_named "$BAR_NAME")
    place_of "$bar"
    next_x=$((X + 290))
    next_y=$((Y + 15))
    start_load

    # Every change of the root pixmap, stamped as it is announced.
    xprop -spy -root _XROOTPMAP_ID 2>/dev/null | while read -r _; do now_ns; done >"$WORK/changes" &
    PIDS="$PIDS $!"
    sleep 1
    xdotool mousemove "$next_x" "$next_y"
    sleep "$PAUSE"

    : >"$WORK/times"
    n=0
    while [ "$n" -lt "$CLICKS" ]; do
        seen=$(wc -l <"$WORK/changes")
        start=$(now_ns)
        xdotool click 1
        i=0
        while [ "$(wc -l <"$WORK/changes")" -le "$seen" ]; do
            i=$((i + 1)); [ "$i" -lt 1000 ] || fail "no new wallpaper after click $n"; sleep 0.005
        done
        end=$(sed -n "$((seen + 1))p" "$WORK/changes")
        echo $(((end - start) / 1000)) >>"$WORK/times"
        n=$((n + 1))
        sleep "$PAUSE"
    done
    sort -n "$WORK/times" | awk -v mode="$mode" -v class="$CLASS" -v screen="$SCREEN" -v load="$LOAD" '
        { t[NR] = $1 / 1000; sum += t[NR] }
        END {
            median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%-13s class %s, %s%s, %d clicks: median %.1f ms, mean %.1f ms, lowest %.1f ms, highest %.1f ms\n",
                mode == "0" ? "not prepared" : "prepared", class, screen, load == "1" ? ", loaded" : "", NR, median,
                sum / NR, t[1], t[NR]
        }'
    for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
    trap - EXIT HUP INT TERM
}

for mode in $MODES; do
    measure "$mode"
done
