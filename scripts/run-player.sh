#!/bin/sh
# Sets up the machine, builds the program folder, serves the demo content on 127.0.0.1 and runs
# the desktop player on a demo pictorial channel:
#
#   scripts/run-player.sh
#
# With an X display ($DISPLAY) the player runs there until it is closed (the bar's close button
# or the menu's "退出"); the demo server stops with it. Without a display it runs on a virtual
# one (Xvfb), waits until the first picture is the desktop's wallpaper, saves a screenshot of the
# desktop, and stops the player and the server again; its settings file is left as it was.
#
# Started as root by a user through sudo, it sets up and builds as root but runs the player as
# that user ($SUDO_USER), as a desktop program is run; the player then keeps its files in the
# user's own program folder (~/.local/share/kestova/) when it may not write the build's.
#
# Environment: BUILD (build folder, default build/), CHANNEL (pictorial channel, default 0),
# SCREEN (the virtual display, default 1280x800x24), SHOT (the screenshot, default
# $BUILD/player-screenshot.png).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-"$ROOT/build"}
CHANNEL=${CHANNEL:-0}
APP="$BUILD/app"
BAR_NAME="Kestova画报浏览器"

say() { echo "run-player: $*"; }
fail() { echo "run-player: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/player-session.sh"

"$ROOT/scripts/setup-deps.sh"
"$ROOT/scripts/build.sh" "$BUILD"
[ -x "$APP/Palvina" ] || fail "the build made no $APP/Palvina"

# The player fetches from the addresses it was built with; the demo server takes their ports.
address_fault() {
    fail "the player in $BUILD fetches from \"$2\", not from this machine; configure it with" \
         "-DPALVINA_SITE_URL=http://127.0.0.1:8000/ -DPALVINA_MIRROR_URL=http://127.0.0.1:8001/"
}
SITE_PORT=$(port_of PALVINA_SITE_URL)
MIRROR_PORT=$(port_of PALVINA_MIRROR_URL)
# The chooser's shared-albums page is always on port 8080 of the site's host.
SHARE_PORT=8080
need_free_ports "$SITE_PORT" "$MIRROR_PORT" "$SHARE_PORT"

SERVER=""
XVFB=""
PLAYER=""
SCRATCH=$(mktemp -d)
cleanup() {
    status=$?
    set +e
    [ -n "$PLAYER" ] && kill "$PLAYER" 2>/dev/null && wait "$PLAYER" 2>/dev/null
    [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null && wait "$XVFB" 2>/dev/null
    [ -f "$SCRATCH/config.ini" ] && cat "$SCRATCH/config.ini" >"$SETTINGS"
    rm -rf "$SCRATCH"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The demo tree (palvina-make-demo) on both ports, in the background.
say "serving the demo content on 127.0.0.1:$SITE_PORT and :$MIRROR_PORT"
SITE_PORT=$SITE_PORT MIRROR_PORT=$MIRROR_PORT SHARE_PORT=$SHARE_PORT "$ROOT/scripts/serve-demo.sh" "$BUILD" >"$SCRATCH/server.log" 2>&1 &
SERVER=$!
demo_served() {
    curl -sf -o /dev/null --max-time 2 "http://127.0.0.1:$SITE_PORT/PalvinaDown/update.dll" \
        && curl -sf -o /dev/null --max-time 2 "http://127.0.0.1:$MIRROR_PORT/PalvinaDown/update.dll"
}
wait_while_running "$SERVER" "$SCRATCH/server.log" "the demo server did not start" demo_served

# The user the player runs as: the one behind sudo, else whoever runs this script.
RUN_USER=""
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] && id -u "$SUDO_USER" >/dev/null 2>&1; then
    RUN_USER=$SUDO_USER
    RUN_HOME=$(getent passwd "$RUN_USER" | cut -d: -f6)
    RUN_UID=$(id -u "$RUN_USER")
fi
# Runs a command (after NAME=value settings, as env takes them) as that user, with the user's
# home and, when there is one, session bus.
as_user() {
    if [ -z "$RUN_USER" ]; then
        env "$@"
        return
    fi
    set -- HOME="$RUN_HOME" USER="$RUN_USER" LOGNAME="$RUN_USER" "$@"
    if [ -d "/run/user/$RUN_UID" ]; then
        set -- XDG_RUNTIME_DIR="/run/user/$RUN_UID" "$@"
        [ -S "/run/user/$RUN_UID/bus" ] && set -- DBUS_SESSION_BUS_ADDRESS="unix:path=/run/user/$RUN_UID/bus" "$@"
    fi
    runuser -u "$RUN_USER" -- env "$@"
}
# The settings file the player will use: the build's, or, when the user may not write the
# build's program folder, the one in the user's own folder (started from the build's).
SETTINGS="$APP/config.ini"
if [ -n "$RUN_USER" ] && ! as_user test -w "$APP"; then
    USER_APP="$RUN_HOME/.local/share/kestova"
    SETTINGS="$USER_APP/config.ini"
    as_user sh -c '[ -f "$2" ] || { mkdir -p "$1" && cp "$3" "$2"; }' sh "$USER_APP" "$SETTINGS" "$APP/config.ini"
    say "running the player as $RUN_USER, with the program folder $USER_APP/"
fi

# Sets [App] keys of an INI file (GB18030, CR LF) in place, keeping every other line.
set_app_keys() {
    file=$1
    shift
    LC_ALL=C awk -v pairs="$*" '
        BEGIN {
            n = split(pairs, list, " ")
            for (i = 1; i <= n; i++) {
                eq = index(list[i], "=")
                key[i] = substr(list[i], 1, eq - 1); value[i] = substr(list[i], eq + 1)
            }
        }
        function add_missing(   i) {
            for (i = 1; i <= n; i++) if (!done[i]) { printf "%s=%s\r\n", key[i], value[i]; done[i] = 1 }
        }
        { line = $0; sub(/\r$/, "", line) }
        line ~ /^[ \t]*\[/ {
            if (in_app) add_missing()
            name = line; gsub(/[ \t]/, "", name)
            in_app = tolower(name) == "[app]"; seen_app = seen_app || in_app
            printf "%s\r\n", line; next
        }
        in_app && index(line, "=") {
            k = substr(line, 1, index(line, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
            for (i = 1; i <= n; i++) if (tolower(k) == tolower(key[i])) {
                if (!done[i]) { printf "%s=%s\r\n", key[i], value[i]; done[i] = 1 }
                next
            }
        }
        { printf "%s\r\n", line }
        END { if (!seen_app) printf "[App]\r\n"; if (in_app || !seen_app) add_missing() }
    ' "$file" >"$file.new"
    # Rewritten in place, so that a user's file stays the user's.
    cat "$file.new" >"$file"
    rm -f "$file.new"
}

if [ -z "${DISPLAY:-}" ]; then
    cp "$SETTINGS" "$SCRATCH/config.ini"  # given back by cleanup
fi
# Resume the demo pictorial channel at start; everything else stays as the user has it.
set_app_keys "$SETTINGS" ClassId=0 "ItemIndex=$CHANNEL"

if [ -n "${DISPLAY:-}" ]; then
    say "starting $APP/Palvina on $DISPLAY (close it from its bar; the demo server stops with it)"
    as_user "$APP/Palvina" || true
    exit 0
fi

# No display: a virtual one of our own, with the player's desktop record and single-instance
# lock kept apart from the user's.
n=$(( ($$ % 400) + 100 ))
while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
    n=$((n + 1))
done
Xvfb ":$n" -screen 0 "${SCREEN:-1280x800x24}" -noreset -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
i=0
until [ -e "/tmp/.X11-unix/X${n}" ]; do
    i=$((i + 1))
    { [ "$i" -gt 200 ] || ! kill -0 "$XVFB" 2>/dev/null; } && fail "Xvfb :$n did not start"
    sleep 0.05
done
export DISPLAY=":$n"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
mkdir -p "$SCRATCH/config" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
if [ -n "$RUN_USER" ]; then
    chmod 711 "$SCRATCH"
    chown "$RUN_USER" "$SCRATCH/config" "$SCRATCH/runtime"
fi
say "no display: starting $APP/Palvina on a virtual display $DISPLAY"
as_user XDG_CONFIG_HOME="$SCRATCH/config" XDG_RUNTIME_DIR="$SCRATCH/runtime" "$APP/Palvina" >"$SCRATCH/player.log" 2>&1 &
PLAYER=$!

# The first picture is on the desktop once the root window has a background pixmap.
root_has_picture() { xprop -root _XROOTPMAP_ID 2>/dev/null | grep -q 'PIXMAP'; }
wait_while_running "$PLAYER" "$SCRATCH/player.log" "no picture reached the desktop within two minutes" root_has_picture
BAR=$(xdotool search --onlyvisible --name "$BAR_NAME" 2>/dev/null | head -n 1 || true)
# The bar and the caption window paint right after they map; give them a moment to do so.
sleep 1
SHOT=${SHOT:-"$BUILD/player-screenshot.png"}
import -window root "$SHOT"
say "screenshot of the desktop with the first picture: $SHOT"

# Close the player as a user does, with the bar's close button (it then restores the wallpaper).
if [ -n "$BAR" ]; then
    place_of "$BAR"
    xdotool mousemove --sync $((X + 353)) $((Y + 7)) click 1
fi
i=0
while kill -0 "$PLAYER" 2>/dev/null && [ "$i" -lt 100 ]; do
    i=$((i + 1))
    sleep 0.2
done
if kill -0 "$PLAYER" 2>/dev/null; then
    say "the player did not close from its bar; ending it"
    kill "$PLAYER" 2>/dev/null || true
fi
wait "$PLAYER" 2>/dev/null || true
PLAYER=""
say "player and demo server stopped"
