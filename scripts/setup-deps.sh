#!/bin/sh
# Installs the Debian packages that building and testing need (Debian 12, as root or with sudo).
# Packages already present are left alone, so a prepared machine needs no network.
set -eu

# Build: compilers, libraries of the core, the desktop layer and the windows (the chooser's
# shared-albums page is a web engine view; Qt's own dialog texts in Chinese; the album builder
# reads TIFF, WebP and the other picture formats of Qt's image format plugins).
# Tests: a private X server and session bus, a nested X server with several monitors (Xephyr),
# a Wayland compositor with XWayland (weston; Qt's Wayland platform, which the player must not
# pick over XWayland), the desktops whose wallpaper and icon switches are
# exercised for real (GSettings schemas of GNOME, Cinnamon and MATE; xfconf and xfdesktop;
# pcmanfm), the screen saver hosts, the desktop entry checker, a CJK font for Chinese text.
# The package and its test: CPack's dependency scan (dpkg-dev), lintian, the AppStream checker,
# a root for the unprivileged run (util-linux's runuser and unshare are always there).
# The player's whole-program tests and run-player.sh: a window manager (openbox), screenshots
# (imagemagick's import), the demo server (python3) and its readiness check (curl).
# ccache: a machine that built the project before compiles only what changed.
PACKAGES="build-essential cmake ninja-build pkg-config dpkg-dev lintian appstream
libjpeg62-turbo-dev libgtest-dev libbenchmark-dev
qt6-base-dev qt6-webengine-dev qt6-translations-l10n qt6-image-formats-plugins libcurl4-openssl-dev libssl-dev libx11-dev libxrandr-dev libxinerama-dev libglib2.0-dev libcpp-httplib-dev
xvfb xserver-xephyr weston xwayland xauth xdotool x11-utils libxres1 qt6-wayland dbus dbus-x11 libglib2.0-bin
gsettings-desktop-schemas cinnamon-desktop-data mate-desktop-common
xfconf xfdesktop4 pcmanfm xscreensaver mate-screensaver desktop-file-utils
fonts-wqy-zenhei
openbox imagemagick python3 curl ccache"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
