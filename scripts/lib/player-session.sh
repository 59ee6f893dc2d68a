# Shared by the scripts that run the desktop player from a build folder (scripts/run-player.sh,
# bench/player/player-resources.sh, docs/player/take-screenshots.sh,
# docs/chooser/take-screenshots.sh, tests/package/package-test.sh); POSIX sh, sourced with
#
#   . "$ROOT/scripts/lib/player-session.sh"
#
# The sourcing script sets BUILD (the build folder) and defines fail MESSAGE... (prints the
# message and exits). It may define address_fault NAME URL after sourcing to word the failure
# of port_of its own way.

# The client area's place on the screen: sets X and Y (xwininfo's absolute corner, right also
# inside a window manager's frame).
place_of() {
    X=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
    Y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
}

# Fails unless every program named is on PATH.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "needs $tool (scripts/setup-deps.sh installs it)"
    done
}

# Fails unless $BUILD holds what a player run needs: the program, its companion, the skins and
# the demo content maker.
need_player_build() {
    for file in app/Palvina app/Fennick.so app/SharePage.so app/Images/Skin/Bar/bar.png tools/palvina-make-demo; do
        [ -e "$BUILD/$file" ] || fail "no $BUILD/$file: build Palvina Fennick palvina_data palvina_skins palvina-make-demo"
    done
}

# Why an address the player was built with cannot be served here (NAME, URL).
address_fault() {
    fail "$1 = $2 is not an address on 127.0.0.1"
}

# Prints the port of the address NAME (PALVINA_SITE_URL, PALVINA_MIRROR_URL) that the player in
# $BUILD was built with: it must be http://127.0.0.1:PORT/, else address_fault fails.
port_of() {
    url=$(sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt")
    case "$url" in
        http://127.0.0.1:*/) port=${url#http://127.0.0.1:}; port=${port%/} ;;
        *) port="" ;;
    esac
    case "$port" in
        ''|*[!0-9]*) address_fault "$1" "$url" ;;
    esac
    echo "$port"
}

# Fails unless nothing listens on each port of 127.0.0.1 given (a demo server still running?).
need_free_ports() {
    for port in "$@"; do
        # curl's status 7: nothing listens there.
        status=0
        curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$port/" || status=$?
        [ "$status" -eq 7 ] || fail "port $port is taken by another program; stop it first (a demo server still running?)"
    done
}

# A program folder of the player's own under $WORK (copied, not linked: the player finds its
# folder through /proc/self/exe), with a settings file resuming pictorial channel ITEM for a
# quiet run (play interval 10 minutes, no first-run save) and IsHint as given; also $WORK/config
# and a private $WORK/runtime. Sets APP.
#   make_program_folder ITEM ISHINT
make_program_folder() {
    APP="$WORK/app"
    mkdir -p "$APP/Images/Class" "$APP/Images/Illustrated" "$APP/Images/Wallpaper" "$APP/Images/Share" \
        "$APP/Update" "$WORK/config" "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    cp "$BUILD/app/Palvina" "$BUILD/app/Fennick.so" "$BUILD/app/SharePage.so" "$APP/"
    cp -r "$BUILD/app/Images/Skin" "$BUILD/app/Images/Mask" "$BUILD/app/Images/Iframe" \
        "$BUILD/app/Images/MyPhoto" "$APP/Images/"
    printf '[App]\r\nPlayTime=600000\r\nClassId=0\r\nItemIndex=%s\r\nPlayModeRandom=0\r\nIsWall=1\r\nWallpaper=\r\nTileWallpaper=1\r\nWallpaperStyle=0\r\nIsShow=1\r\nIsHint=%s\r\nIsRun=0\r\nisIns=1\r\n[Update]\r\nVer=%s\r\n' \
        "$1" "$2" "$(sed -n 's/^Ver=\([0-9.]*\).*/\1/p' "$BUILD/app/config.ini")" >"$APP/config.ini"
}

# Polls a command every 0.1 s until it succeeds; fails after $1 tenths of a second.
wait_for() {
    limit=$1
    shift
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -lt "$limit" ] || fail "timed out waiting for: $*"
        sleep 0.1
    done
}

# Polls a command every 0.2 s while the background process PID runs: fails with MESSAGE after
# LOG when the process ends first or two minutes pass.
wait_while_running() {  # PID LOG MESSAGE COMMAND...
    pid=$1 log=$2 message=$3
    shift 3
    i=0
    until "$@"; do
        i=$((i + 1))
        if [ "$i" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
            cat "$log" >&2
            fail "$message"
        fi
        sleep 0.2
    done
}

# The id of the visible window titled exactly $1; fails (status 1) when there is none.
window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }

# A desktop of its own for the player in $APP (make_program_folder first), under $WORK: the demo
# tree served on the build's site and mirror ports and its shared-albums page on port 8080, a
# virtual display of $SCREEN with openbox (with MONITORS, "WxH+X+Y ..." a Xephyr display of those
# monitors on it instead), and the player, running until its bar is on screen and
# the first picture is the wallpaper. Background processes are added to PIDS; sets DISPLAY,
# PLAYER, SITE_PORT and MIRROR_PORT. Needs Xvfb, openbox, xdotool, xprop, curl and python3.
start_demo_session() {
    SITE_PORT=$(port_of PALVINA_SITE_URL)
    MIRROR_PORT=$(port_of PALVINA_MIRROR_URL)
    need_free_ports "$SITE_PORT" "$MIRROR_PORT" 8080
    "$BUILD/tools/palvina-make-demo" "$WORK/demo" --site "http://127.0.0.1:$SITE_PORT/" >/dev/null
    # The catalogue is there before the start, so that the channel notice names the channel.
    cp "$WORK/demo/PalvinaDown/Images/Class/config.dll" "$APP/Images/Class/config.dll"
    for port in "$SITE_PORT" "$MIRROR_PORT"; do
        python3 -m http.server "$port" --bind 127.0.0.1 --directory "$WORK/demo" >/dev/null 2>&1 &
        PIDS="$PIDS $!"
    done
    python3 -m http.server 8080 --bind 127.0.0.1 --directory "$WORK/demo/share" >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    wait_for 100 curl -sf -o /dev/null "http://127.0.0.1:$SITE_PORT/PalvinaDown/update.dll"
    wait_for 100 curl -sf -o /dev/null "http://127.0.0.1:8080/"

    n=$(( ($$ % 400) + 500 ))
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "$SCREEN" -noreset -nolisten tcp >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    wait_for 100 test -e "/tmp/.X11-unix/X${n}"
    export DISPLAY=":$n"
    if [ -n "${MONITORS:-}" ]; then
        # Several monitors: Xephyr on the virtual display, one -screen each, joined by Xinerama.
        m=$((n + 1))
        while [ -e "/tmp/.X${m}-lock" ] || [ -e "/tmp/.X11-unix/X${m}" ]; do m=$((m + 1)); done
        screens=""
        for monitor in $MONITORS; do screens="$screens -screen $monitor"; done
        # shellcheck disable=SC2086
        Xephyr ":$m" $screens +xinerama -ac -noreset -nolisten tcp >/dev/null 2>&1 &
        PIDS="$PIDS $!"
        wait_for 100 test -e "/tmp/.X11-unix/X${m}"
        export DISPLAY=":$m"
    fi
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
    XDG_CONFIG_HOME="$WORK/config" openbox --sm-disable >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    wait_for 150 sh -c 'xprop -root _NET_CLIENT_LIST | grep -q WINDOW'
    xdotool mousemove 200 700

    XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK" "$APP/Palvina" >"$WORK/player.log" 2>&1 &
    PLAYER=$!
    PIDS="$PIDS $PLAYER"
    wait_for 600 sh -c 'xprop -root _XROOTPMAP_ID | grep -q PIXMAP'
    wait_for 100 window_named "$BAR_NAME"
}
