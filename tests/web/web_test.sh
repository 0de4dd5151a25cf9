#!/usr/bin/env bash
# The web build played in headless Chromium (CTest, label web).
#   toolchain: SDL2 + GL ES 3 triangle from tools/web/smoke; checks it draws and
#              that touches reach SDL through the page
#   game:      the game itself: the demo room, then the main scene (a swipe turns the
#              room, a tap opens a close-up), each checked in its state line
#              (the room turns, a close-up opens), each checked in its state line
# Builds what it needs with tools/build-web (the first run builds the wasm dependencies)
# into $PIMZEL_WEB_BUILD: CTest sets it to a folder in the build tree (tests/input/web_test.cmake).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PIMZEL_WEB_BUILD:-$root/build-web}
export PIMZEL_WEB_BUILD=$build
mode=${1:?usage: web_test.sh toolchain|game}

case $mode in
  toolchain)
    "$root/tools/build-web" --smoke
    # The same script as touches (a phone) and as the mouse (a desktop): each tap
    # must reach SDL exactly once, as the kind of event it was.
    python3 "$root/tools/web/browser_test.py" "$build/smoke" --input "$here/smoke_touches.txt" \
      --expect '^smoke: drew 1280x720$' --expect '"fingers":3,"clicks":0' \
      --screenshot "$build/smoke/screenshot.png" --check-storage
    python3 "$root/tools/web/browser_test.py" "$build/smoke" --input "$here/smoke_touches.txt" \
      --mouse --expect '"fingers":0,"clicks":3'
    ;;
  game)
    "$root/tools/build-web"
    "$root/tools/web/download-size.sh" "$build/web"
    # The demo room: a scene that already draws walls, masks, sliced bubbles and a line.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/demo&frames=240&print-state&seed=1" --input "$here/game_touches.txt" \
      --expect '^\{.*"frames":240[,}]' --frames 240 --screenshot "$build/web/screenshot.png" --timeout 180
    # The main scene, as a player starts it: a swipe turns the room to the hall wall,
    # and (in a run of its own) a tap on the sink opens its close-up.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/main&frames=120&print-state&seed=1" --input "$here/main_swipe.txt" \
      --expect '"Nurse.roomAt":-90[,}]' --expect '"Nurse.roomAngle":270(\.0)?[,}]' --expect '"frames":120[,}]' \
      --frames 120 --screenshot "$build/web/screenshot-main-swipe.png" --timeout 240
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/main&frames=120&print-state&seed=1" --input "$here/main_tap.txt" \
      --expect '"Nurse.detailLayer":1[,}]' --expect '"Nurse.activeDetail":"spuele total"' --expect '"frames":120[,}]' \
      --frames 120 --screenshot "$build/web/screenshot-main-tap.png" --timeout 240
    ;;
  *) echo "web_test.sh: unknown mode $mode" >&2; exit 2 ;;
esac
