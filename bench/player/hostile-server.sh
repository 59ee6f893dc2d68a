#!/bin/sh
# The player against a hostile content server (a 200 MB play list of line breaks, a catalogue of
# two thousand million channels a class, an update descriptor dripping two bytes a second):
# how long the bar takes to answer a click (the chooser on screen) and the player's peak resident
# memory, with the display's OpenGL (Mesa on Xvfb) and without it.
#   bench/player/hostile-server.sh [BUILD_DIR]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-"$ROOT/build"}
cmake --build "$BUILD" --target player_e2e_tests >/dev/null
run() {
    sh "$ROOT/tests/run-with-x.sh" "$BUILD/tests/player_e2e_tests" --gtest_filter='HostileServerTest.*' 2>&1 |
        grep -E '^\[ figures|FAILED|PASSED'
}
echo "== with OpenGL"
run
echo "== without OpenGL (QT_XCB_GL_INTEGRATION=none)"
QT_XCB_GL_INTEGRATION=none run
