#!/bin/sh
# The Debian package as a user gets it: built with CPack from the build folder BUILD, its
# control fields and file list checked, lintian, desktop-file-validate and appstreamcli run on
# it; then unpacked into a scratch root and its palvina started under a private Xvfb as an
# ordinary user with a fresh HOME and no content server:
#
#   package-test.sh BUILD
#
# Passes when the user's program folder is made and filled, the first picture of the
# delivered starter channel becomes the root window's wallpaper, nothing is written below the
# scratch root's usr/, and the bar's exit button gives the desktop back as it was.
# Run as root, the player runs as "nobody" in a network namespace of its own (no server can
# answer); run as an ordinary user, it runs as that user.
set -eu
BUILD=$(cd "$1" && pwd)
SCREEN_SIZE=1024x768
BAR_NAME="Kestova画报浏览器"
USER_DIR_NAME=.local/share/kestova

fail() { echo "package-test: FAIL: $*" >&2; exit 1; }
say() { echo "package-test: $*"; }
. "$(cd "$(dirname "$0")/../.." && pwd)/scripts/lib/player-session.sh"
need_tools cpack dpkg-deb lintian desktop-file-validate appstreamcli Xvfb xprop xdotool xwininfo \
           dbus-run-session compare

SCRATCH=$(mktemp -d /tmp/kestova-package.XXXXXX)
XVFB=""
PLAYER=""
cleanup() {
    status=$?
    set +e
    [ -n "$PLAYER" ] && kill "$PLAYER" 2>/dev/null && wait "$PLAYER" 2>/dev/null
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null && wait "$XVFB" 2>/dev/null
    rm -rf "$SCRATCH"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
chmod 755 "$SCRATCH"

# --- the package ------------------------------------------------------------------------
say "building the package"
(cd "$SCRATCH" && cpack --config "$BUILD/CPackConfig.cmake" -B "$SCRATCH/out" >"$SCRATCH/cpack.log" 2>&1) \
    || { cat "$SCRATCH/cpack.log" >&2; fail "cpack failed"; }
DEB=$(ls "$SCRATCH"/out/kestova_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "no kestova_<version>_amd64.deb in $(ls "$SCRATCH/out")"
say "$(basename "$DEB"): $(stat -c %s "$DEB") bytes"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = kestova ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the project is $version"
case "$(basename "$DEB")" in "kestova_${version}_amd64.deb") ;; *) fail "file name $(basename "$DEB")" ;; esac
depends=$(field Depends)
say "Depends: $depends"
# dpkg-shlibdeps found the libraries of both programs and both modules.
for library in libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6 libqt6webenginewidgets6 libjpeg62-turbo \
               libcurl4 libx11-6 libglib2.0-0 libssl3 libstdc++6 libc6; do
    echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library"
done
echo "$depends" | grep -q "fonts-wqy-zenhei | fonts-noto-cjk" || fail "Depends lacks a CJK font"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
field Maintainer | grep -q '<.*@.*>' || fail "Maintainer has no address"
field Description | sed -n 2p | grep -q . || fail "Description has no long text"

dpkg-deb -c "$DEB" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }' | sed 's|^\./|/|' >"$SCRATCH/files"
for path in /usr/lib/kestova/Palvina /usr/lib/kestova/Noctilux /usr/lib/kestova/Fennick.so \
            /usr/lib/kestova/SharePage.so /usr/lib/kestova/config.ini /usr/lib/kestova/system-install \
            /usr/lib/kestova/Images/MyPhoto/config.dll /usr/lib/kestova/Images/Mask/heart.jpg \
            /usr/lib/kestova/Images/Iframe/wood.jpg /usr/lib/kestova/Images/Skin/Bar/bar.png \
            /usr/lib/kestova/Images/Skin/Bar/bar@2x.png /usr/lib/kestova/Images/Skin/Frame/top@2x.png \
            /usr/lib/kestova/Images/Skin/Icons/app48.png /usr/lib/kestova/Images/Class/config.dll \
            /usr/lib/kestova/Images/Wallpaper/0/config.dll /usr/lib/kestova/Images/Share/ /usr/lib/kestova/Update/ \
            "/usr/bin/palvina -> ../lib/kestova/Palvina" "/usr/bin/noctilux -> ../lib/kestova/Noctilux" \
            /usr/share/applications/kestova-palvina.desktop /usr/share/metainfo/io.github.kestova.palvina.metainfo.xml \
            /usr/share/man/man1/palvina.1.gz /usr/share/man/man1/noctilux.1.gz /usr/share/doc/kestova/copyright \
            /usr/share/doc/kestova/changelog.gz; do
    grep -qxF "$path" "$SCRATCH/files" || fail "the package lacks $path"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF "/usr/share/icons/hicolor/${size}x${size}/apps/kestova-palvina.png" "$SCRATCH/files" \
        || fail "no ${size}x${size} icon"
done
if grep -v '^/usr/' "$SCRATCH/files" | grep -qv '^/$'; then
    fail "files outside /usr: $(grep -v '^/usr/' "$SCRATCH/files" | grep -v '^/$' | head -n 3)"
fi
if grep -q 'palvina-compose\|/Palvina\.bmp$\|/Images/MyPhoto/[0-9]' "$SCRATCH/files"; then
    fail "build or run leftovers in the package: $(grep 'palvina-compose\|Palvina\.bmp\|MyPhoto/[0-9]' "$SCRATCH/files" | head -n 3)"
fi

say "lintian"
# Warnings are printed and kept (docs/package/README.md says why); errors, or lintian failing
# to run, fail the test.
status=0
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$SCRATCH/lintian.log" 2>&1 || status=$?
cat "$SCRATCH/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^E: ' "$SCRATCH/lintian.log"; then
    fail "lintian reports errors (status $status)"
fi

ROOT="$SCRATCH/root"
dpkg-deb -x "$DEB" "$ROOT"
desktop-file-validate "$ROOT/usr/share/applications/kestova-palvina.desktop" >"$SCRATCH/desktop.log" 2>&1 \
    || { cat "$SCRATCH/desktop.log" >&2; fail "desktop-file-validate"; }
grep -qx 'Name=Kestova桌面' "$ROOT/usr/share/applications/kestova-palvina.desktop" || fail "desktop entry Name"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/io.github.kestova.palvina.metainfo.xml" \
    >"$SCRATCH/appstream.log" 2>&1 || { cat "$SCRATCH/appstream.log" >&2; fail "appstreamcli validate"; }

# --- the unpacked player as an ordinary user --------------------------------------------
# The user's side: a fresh home, a private runtime folder.
if [ "$(id -u)" -eq 0 ]; then
    RUN_AS=nobody
    GROUP=$(id -gn nobody)
else
    RUN_AS=$(id -un)
    GROUP=$(id -gn)
fi
HOME_DIR="$SCRATCH/home"
mkdir -p "$HOME_DIR" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
chown "$RUN_AS:$GROUP" "$HOME_DIR" "$SCRATCH/runtime"
USER_DIR="$HOME_DIR/$USER_DIR_NAME"

# The X server picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE}x24" -noreset -nolisten tcp 3>"$SCRATCH/display" >/dev/null 2>&1 &
XVFB=$!
i=0
until [ -s "$SCRATCH/display" ]; do
    i=$((i + 1))
    { [ "$i" -gt 200 ] || ! kill -0 "$XVFB" 2>/dev/null; } && fail "Xvfb did not start"
    sleep 0.05
done
export DISPLAY=":$(head -n 1 "$SCRATCH/display")"
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null || true; }
# A fresh X server has no background picture; the player must leave it so at exit.
root_pixmap | grep -q PIXMAP && fail "the new X server already has a background picture"

# Everything below usr/ as it was unpacked: path, size, mode and time of change.
usr_state() { find "$ROOT/usr" -printf '%p %s %m %C@\n' | sort; }
usr_state >"$SCRATCH/usr-before"

PLAYER_ENV="HOME=$HOME_DIR USER=$RUN_AS PATH=/usr/bin:/bin DISPLAY=$DISPLAY XDG_RUNTIME_DIR=$SCRATCH/runtime LANG=C.UTF-8"
if [ "$RUN_AS" = nobody ]; then
    # No network at all: the starter set is all there is to play.
    unshare --net -- runuser -u nobody -- env -i $PLAYER_ENV \
        dbus-run-session -- "$ROOT/usr/bin/palvina" >"$SCRATCH/player.log" 2>&1 &
else
    env -i $PLAYER_ENV dbus-run-session -- "$ROOT/usr/bin/palvina" >"$SCRATCH/player.log" 2>&1 &
fi
PLAYER=$!

root_has_picture() { root_pixmap | grep -q PIXMAP; }
wait_while_running "$PLAYER" "$SCRATCH/player.log" "no picture reached the root window" root_has_picture

say "the user's program folder"
[ -d "$USER_DIR" ] || fail "no $USER_DIR"
[ "$(stat -c %U "$USER_DIR")" = "$RUN_AS" ] || fail "$USER_DIR belongs to $(stat -c %U "$USER_DIR")"
for file in config.ini Images/MyPhoto/config.dll Images/Class/config.dll Images/Wallpaper/0/config.dll; do
    [ -f "$USER_DIR/$file" ] && [ ! -L "$USER_DIR/$file" ] || fail "$file is not a file of the user's folder"
done
for link in Images/Mask/heart.jpg Images/Iframe/wood.jpg Images/Skin/Bar/bar.png; do
    [ "$(readlink "$USER_DIR/$link")" = "$ROOT/usr/lib/kestova/$link" ] || fail "$link is not a link to the installed file"
done
for folder in Images/Illustrated Images/Share Update; do
    [ -d "$USER_DIR/$folder" ] || fail "no folder $folder"
done
for program in Palvina Noctilux Fennick.so SharePage.so system-install; do
    [ ! -e "$USER_DIR/$program" ] || fail "$program was copied into the user's folder"
done

say "the wallpaper"
record="$HOME_DIR/.config/kestova/desktop.ini"
grep -q "^Wallpaper=$USER_DIR/Images/Palvina.bmp" "$record" 2>/dev/null \
    || { cat "$record" >&2 2>/dev/null; fail "the applied wallpaper is not the user's Images/Palvina.bmp"; }
# The composed wallpaper is one of the starter pictures, composed as wallpaper channels are.
list="$USER_DIR/Images/Wallpaper/0/config.dll"
cp "$USER_DIR/Images/Palvina.bmp" "$SCRATCH/shown.bmp"
matched=""
for picture in $(sed -n 's/^F[0-9]*_Img=\(.*\)\r*$/\1/p' "$list" | tr -d '\r'); do
    "$BUILD/app/palvina-compose" --screen "$SCREEN_SIZE" --class 1 "$USER_DIR/Images/Wallpaper/0/$picture" \
        "$SCRATCH/composed.bmp" || fail "palvina-compose $picture"
    if cmp -s "$SCRATCH/composed.bmp" "$SCRATCH/shown.bmp"; then
        matched=$picture
    fi
done
[ -n "$matched" ] || fail "the wallpaper is none of the starter pictures $(tr -d '\r' <"$list")"
say "the wallpaper shows the starter picture $matched"
# What the root window shows is that picture: compared where no window is (the bar at the top
# edge, the quick-start window in the middle, the slide-in notice at the lower right), in the
# left half of the screen's lowest third.
width=${SCREEN_SIZE%x*}
height=${SCREEN_SIZE#*x}
band="$((width / 2))x$((height / 3))+0+$((height - height / 3))"
import -window root "$SCRATCH/root.png"
convert "$SCRATCH/root.png" -crop "$band" +repage "$SCRATCH/root-band.png"
convert "$SCRATCH/shown.bmp" -crop "$band" +repage "$SCRATCH/shown-band.png"
differing=$(compare -metric AE -fuzz 2% "$SCRATCH/root-band.png" "$SCRATCH/shown-band.png" null: 2>&1 || true)
differing=${differing%% *}
[ "${differing%.*}" -eq 0 ] 2>/dev/null || fail "$differing pixels of the screen's lower left differ from the composed wallpaper"

say "nothing written below usr/"
usr_state >"$SCRATCH/usr-after"
cmp -s "$SCRATCH/usr-before" "$SCRATCH/usr-after" \
    || fail "the installed files changed: $(diff "$SCRATCH/usr-before" "$SCRATCH/usr-after" | head -n 5)"

say "closing with the bar's exit button"
BAR=$(xdotool search --onlyvisible --name "$BAR_NAME" 2>/dev/null | head -n 1 || true)
[ -n "$BAR" ] || fail "no bar window named $BAR_NAME"
X=$(xwininfo -id "$BAR" | sed -n 's/^ *Absolute upper-left X: *//p')
Y=$(xwininfo -id "$BAR" | sed -n 's/^ *Absolute upper-left Y: *//p')
xdotool mousemove --sync $((X + 353)) $((Y + 7)) click 1
i=0
while kill -0 "$PLAYER" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -gt 150 ] && fail "the player did not end after its exit button"
    sleep 0.2
done
wait "$PLAYER" 2>/dev/null || true
PLAYER=""
after=$(root_pixmap)
echo "$after" | grep -q PIXMAP && fail "the root window was not given back: $after"
usr_state >"$SCRATCH/usr-after"
cmp -s "$SCRATCH/usr-before" "$SCRATCH/usr-after" || fail "the installed files changed at close"
say "passed"
