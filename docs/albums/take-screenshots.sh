#!/bin/sh
# Takes the album builder's screenshots of this folder on a virtual display with openbox:
#
#   docs/albums/take-screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/, this folder)
#
# Needs Palvina, Fennick, palvina_data, palvina_skins and palvina-make-demo built in BUILD_DIR,
# ports 8000/8001 (the build's content server) and 8080 free, and Xvfb, openbox, xdotool, xprop,
# curl, python3, iconv and ImageMagick (scripts/setup-deps.sh).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OUT=$(mkdir -p "${2:-$ROOT/docs/albums}" && cd "${2:-$ROOT/docs/albums}" && pwd)
SCREEN=${SCREEN:-1280x800x24}
BAR_NAME="Kestova画报浏览器"
CHOOSER_NAME="Kestova桌面播放"
BUILDER_NAME="我的图片集"
# The album's title, typed into the title field (xdotool types UTF-8 through a spare keycode).
TITLE=${TITLE:-黄山三日}

. "$ROOT/scripts/lib/screenshot-session.sh"

# A program folder of its own, resuming pictorial channel 0; the user's pictures folder
# ($HOME/Pictures, HOME being $WORK for the player) gets its photos once the demo tree is made.
make_program_folder 0 0
start_demo_session
DEMO="$WORK/demo/PalvinaDown"
mkdir -p "$WORK/Pictures"
# Six of the demo tree's photos, one of them as a PNG: the source view shows every readable
# picture format.
cp "$DEMO/Share/0/photo01.jpg" "$WORK/Pictures/hills.jpg"
cp "$DEMO/Share/0/photo02.jpg" "$WORK/Pictures/valley.jpg"
cp "$DEMO/Images/Wallpaper/0/wall01.jpg" "$WORK/Pictures/morning.jpg"
cp "$DEMO/Images/Wallpaper/1/wall02.jpg" "$WORK/Pictures/evening.jpg"
cp "$DEMO/Images/Wallpaper/2/wall03.jpg" "$WORK/Pictures/village.jpg"
convert "$DEMO/Share/1/photo03.jpg" "$WORK/Pictures/meadow.png"

open_chooser
sleep 1
# Page "我的桌面" (its button at x = 204 of the title band), then "添加图片集" of its group box
# (group at (1, 48) of the page, the link at (16, 321) of the group; the page at (16, 95)).
xdotool mousemove $((X + 204 + 44)) $((Y + 63)) click 1
sleep 1
xdotool mousemove $((X + 16 + 1 + 16 + 20)) $((Y + 95 + 48 + 321 + 7)) click 1
wait_for 100 window_named "$BUILDER_NAME"
BUILDER=$(window_named "$BUILDER_NAME")
place_of "$BUILDER"
# The client area of the pictures page lies at (16, 97) of the window.
PX=$((X + 16))
PY=$((Y + 97))
xdotool mousemove $((PX + 900)) $((PY + 200))
# The source view fills from the pictures folder, its thumbnails made in the background.
sleep 3

shot() {  # name: the builder window as it is on the screen
    import -window "$BUILDER" "$OUT/$1.png"
    echo "wrote $OUT/$1.png"
}
# Source cell (column, row) of the 115 x 90 thumbnail cells, 2 apart, in the source view at
# (205, 24) of the page.
source_cell() {  # column row [modifier]
    cx=$((PX + 205 + 2 + $1 * 117 + 57))
    cy=$((PY + 24 + 2 + $2 * 92 + 45))
    if [ -n "${3:-}" ]; then
        xdotool mousemove "$cx" "$cy" keydown "$3" click 1 keyup "$3"
    else
        xdotool mousemove "$cx" "$cy" click 1
    fi
}
# Three of the six, then "添加选中图片" (x = 26 of the action bar at (205, 257)).
source_cell 0 0
source_cell 1 0 ctrl
source_cell 3 0 ctrl
xdotool mousemove $((PX + 205 + 26 + 30)) $((PY + 257 + 12)) click 1
xdotool mousemove $((PX + 900)) $((PY + 200))
# Each is converted to a JPEG file in the album's folder (made by the chooser under
# Images/MyPhoto); the picked view then shows them.
wait_for 300 sh -c "[ \$(ls '$APP/Images/MyPhoto/'*/*.jpg | wc -l) -eq 3 ]"
sleep 2
# The title field (345 wide at (110, 6) of the bottom bar at (0, 392)): a click clears the prompt.
xdotool mousemove $((PX + 110 + 100)) $((PY + 392 + 16)) click 1
xdotool type --delay 50 "$TITLE"
xdotool mousemove $((PX + 900)) $((PY + 200))
sleep 1
shot builder-pictures

# The options page: the client area is white from here on.
page_click() {  # x y of the page
    xdotool mousemove $((PX + $1)) $((PY + $2)) click 1
    xdotool mousemove $((PX + 900)) $((PY + 200))
}
# "下一步" (576, 5) of the bottom bar.
page_click $((576 + 32)) $((392 + 17))
sleep 1
# "背景渐变色" (10, 68) of the background group at (8, 20), its text right of the button;
# "垂直" from the direction list (62, 28) of the gradient sub-group at (26, 90) of the group.
page_click $((8 + 10 + 40)) $((20 + 68 + 9))
page_click $((8 + 26 + 62 + 35)) $((20 + 90 + 28 + 11))
sleep 0.5
xdotool key Down Return
# "图片滤镜效果，随机显示", the heading of the mask group on the "  图片设置  " tab at (368, 24),
# then the second mask of the list: its preview on the sample picture shows.
page_click $((368 + 26 + 60)) 69
page_click $((368 + 26 + 14 + 40)) $((69 + 48))
sleep 1
shot builder-options

# "有边框设置" (0, 226), then the second frame of the frame view at (20, 264) of the page
# (64 x 64 thumbnail cells, 2 apart).
page_click 40 $((226 + 9))
page_click $((20 + 2 + 66 + 32)) $((264 + 2 + 32))
sleep 1
shot builder-frame

# "取消" closes the builder without saving; Escape closes the chooser; the bar's close button
# ends the player.
page_click $((648 + 32)) $((392 + 17))
wait_for 50 sh -c "! xdotool search --onlyvisible --name '^$BUILDER_NAME\$' | grep -q ."
xdotool key Escape
wait_for 50 sh -c "! xdotool search --onlyvisible --name '^$CHOOSER_NAME\$' | grep -q ."
place_of "$BAR"
xdotool mousemove $((X + 353)) $((Y + 7)) click 1
wait_for 100 sh -c "! kill -0 $PLAYER"
