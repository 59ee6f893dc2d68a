#!/bin/sh
# Takes the channel chooser's screenshots of this folder on a virtual display with openbox:
#
#   docs/chooser/take-screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/, this folder)
#
# Needs Palvina, Fennick, palvina_data, palvina_skins and palvina-make-demo built in BUILD_DIR,
# port 8080 free for the shared-albums page, and Xvfb, openbox, xdotool, xprop, curl, python3,
# iconv and ImageMagick (scripts/setup-deps.sh).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OUT=$(mkdir -p "${2:-$ROOT/docs/chooser}" && cd "${2:-$ROOT/docs/chooser}" && pwd)
SCREEN=${SCREEN:-1280x800x24}
BAR_NAME="Kestova画报浏览器"
CHOOSER_NAME="Kestova桌面播放"

. "$ROOT/scripts/lib/screenshot-session.sh"

# A program folder of its own, resuming pictorial channel 0, with three albums of its own in the
# album index (their folders are not needed to list them).
make_program_folder 0 0
printf '%s\r\n' "[Data]" "ItemCount=3" "Item0=083005" "Item1=101512" "Item2=194500" \
    "[083005]" "Caption=家庭照片" "Numbers=24" "Date=2026-11-02" "IsFrame=1" \
    "[101512]" "Caption=旅行：黄山三日" "Numbers=48" "Date=2026-11-20" "IsFrame=" \
    "[194500]" "Caption=猫咪" "Numbers=9" "Date=2026-12-01" "IsFrame=" |
    iconv -f UTF-8 -t GB18030 >"$APP/Images/MyPhoto/config.dll"
start_demo_session
open_chooser
# The thumbnails fill 10 ms after the window shows.
sleep 2

shot() {  # name
    import -window "$CHOOSER" "$OUT/$1.png"
    echo "wrote $OUT/$1.png"
}
page() {  # x of the page button in the title band
    xdotool mousemove $((X + $1 + 44)) $((Y + 63)) click 1
    xdotool mousemove $((X + 800)) $((Y + 300))
}
# The second pictorial entry selected, as a user about to press "播放" would have it.
xdotool mousemove $((X + 16 + 3 + 200)) $((Y + 95 + 42 + 30)) click 1
xdotool mousemove $((X + 800)) $((Y + 300))
sleep 1
shot chooser-nethb
page 114
sleep 1
shot chooser-netbz
page 204
sleep 1
shot chooser-myimg
page 294
# The shared-albums page loads from 127.0.0.1:8080 at this first visit.
sleep 5
shot chooser-imgshare

# "取消" of the page closes the chooser; then the player closes from its bar's close button.
xdotool key Escape
wait_for 50 sh -c "! xdotool search --onlyvisible --name '^$CHOOSER_NAME\$' | grep -q ."
place_of "$BAR"
xdotool mousemove $((X + 353)) $((Y + 7)) click 1
wait_for 100 sh -c "! kill -0 $PLAYER"
