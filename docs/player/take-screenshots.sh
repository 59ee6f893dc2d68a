#!/bin/sh
# Takes the player's screenshots of this folder on a virtual display with openbox:
#
#   docs/player/take-screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/, this folder)
#
# Needs Palvina, Fennick, palvina_data, palvina_skins and palvina-make-demo built in BUILD_DIR,
# and Xvfb, openbox, xdotool, xprop, curl, python3 and ImageMagick (scripts/setup-deps.sh).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OUT=$(mkdir -p "${2:-$ROOT/docs/player}" && cd "${2:-$ROOT/docs/player}" && pwd)
SCREEN=${SCREEN:-1280x800x24}
BAR_NAME="Kestova画报浏览器"

. "$ROOT/scripts/lib/screenshot-session.sh"

# A program folder of its own, showing the quick-start window and resuming pictorial channel 1.
make_program_folder 1 1
start_demo_session
BAR=$(window_named "$BAR_NAME")
place_of "$BAR"
BAR_X=$X
# Windows paint right after they map, the notice slides in for about half a second.
sleep 2

shot() {  # name, region WxH+X+Y (of the screen), scale in percent
    import -window root -crop "$2" +repage "$WORK/shot.png"
    convert "$WORK/shot.png" -filter point -resize "$3%" "$OUT/$1.png"
    echo "wrote $OUT/$1.png"
}
shot_window() {  # name, window title: the window with its window manager frame
    id=$(window_named "$2") || fail "no window titled $2"
    import -window "$id" -frame "$OUT/$1.png"
    echo "wrote $OUT/$1.png"
}

W=$(xdotool getdisplaygeometry | cut -d' ' -f1)
H=$(xdotool getdisplaygeometry | cut -d' ' -f2)
import -window root "$OUT/desktop.png" && echo "wrote $OUT/desktop.png"
shot bar-expanded "401x44+$((BAR_X - 20))+0" 200
shot slide-notice "240x130+$((W - 240))+$((H - 130))" 100
shot_window quick-start "Kestova桌面-快速入门"
# Close the quick-start window with its "确定" button.
HINT=$(window_named "Kestova桌面-快速入门")
place_of "$HINT"
xdotool mousemove $((X + 311 + 32)) $((Y + 130 + 12)) click 1
xdotool mousemove 200 700
wait_for 30 sh -c "! xdotool search --onlyvisible --name '快速入门' | grep -q ."

# The menu under menuButton (311,3,38,24).
xdotool mousemove $((BAR_X + 330)) 15 click 1
sleep 1
shot menu "420x480+$((BAR_X + 150))+0" 100
# About: the eighth item (separators are skipped by the arrow keys).
xdotool key Down Down Down Down Down Down Down Down Return
wait_for 50 window_named "关于"
sleep 1
shot_window about "关于"
xdotool key Escape
wait_for 50 sh -c "! xdotool search --onlyvisible --name '^关于\$' | grep -q ."

# The interval dialog: "播放频率" (sixth item), its submenu, "自定义" (fifth item there).
xdotool mousemove $((BAR_X + 330)) 15 click 1
sleep 1
xdotool key Down Down Down Down Down Down Right Down Down Down Down Return
wait_for 50 window_named "输入播放频率"
sleep 1
shot_window interval "输入播放频率"
xdotool key Escape

# Collapsed: collapseButton (4,1,14,14), then the pointer away; the bar slides up to rest at -29
# (at -27 under openbox, which keeps a tenth of every window on screen).
xdotool mousemove $((BAR_X + 11)) 8 click 1
xdotool mousemove 200 700
bar_at_rest() { place_of "$BAR"; [ "$Y" -eq -29 ] || [ "$Y" -eq -27 ]; }
wait_for 50 bar_at_rest
shot bar-collapsed "401x44+$((BAR_X - 20))+0" 200

# Close as a user does: into the hot zone, then exitButton (348,2,11,10).
xdotool mousemove $((BAR_X + 353)) 7
bar_dropped() { place_of "$BAR"; [ "$Y" -eq 0 ]; }
wait_for 20 bar_dropped
xdotool click 1
wait_for 100 sh -c "! kill -0 $PLAYER"
