#!/bin/sh
# Takes docs/player/two-monitors.png: the player on a desktop of two monitors of different sizes
# (a 1920x1080 primary and a 1280x1024 beside it, Xephyr on a virtual display), each showing the
# wallpaper composed for its size, the bar at the top centre of the primary.
#
#   docs/player/take-monitor-screenshot.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/, this folder)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OUT=$(mkdir -p "${2:-$ROOT/docs/player}" && cd "${2:-$ROOT/docs/player}" && pwd)
SCREEN=3400x1200x24
MONITORS="1920x1080+0+0 1280x1024+1920+0"
BAR_NAME="Kestova画报浏览器"

. "$ROOT/scripts/lib/screenshot-session.sh"
need_tools Xephyr

# Wallpaper channel 0: stretched to each monitor's size.
make_program_folder 0 0
sed -i 's/ClassId=0/ClassId=1/' "$APP/config.ini"
start_demo_session
# The start notice slides away after a few seconds.
sleep 6
import -window root "$WORK/root.png"
convert "$WORK/root.png" -resize 50% "$OUT/two-monitors.png"
echo "wrote $OUT/two-monitors.png"
