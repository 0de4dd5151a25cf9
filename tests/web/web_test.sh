#!/usr/bin/env bash
# The web build played in headless Chromium (CTest, label web).
#   toolchain: SDL2 + GL ES 3 triangle from tools/web/smoke; checks it draws and
#              that touches reach SDL through the page
#   game:      the game itself: the demo room with touches, then a new game from
#              the title to the front door, each checked in its state line; an
#              article of the encyclopedia with its page, which arrives after the
#              start; the bonus app's page; and a page opened from a link with
#              developer's options keeps its save
#   camera:    the hall's mirror with Chromium's test camera: the live picture fills
#              the mirror and moves, and the photo arrives as the download
#              "pimzel.png"; a refused, a failing and a lost camera each leave the
#              mirror's stand-in picture (and the photo still works)
# Builds what it needs with tools/build-web (the first run builds the wasm dependencies)
# into $PIMZEL_WEB_BUILD: CTest sets it to a folder in the build tree (tests/input/web_test.cmake).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PIMZEL_WEB_BUILD:-$root/build-web}
export PIMZEL_WEB_BUILD=$build
mode=${1:?usage: web_test.sh toolchain|game|camera}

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
    "$root/tools/web/download-size.sh" --check "$build/web"
    # The demo room: a scene that already draws walls, masks, sliced bubbles and a line.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/demo&frames=240&print-state&seed=1" --input "$here/game_touches.txt" \
      --expect '^\{.*"frames":240[,}]' --frames 240 --screenshot "$build/web/screenshot.png" --timeout 180
    # A new game as a player starts it: the title's pages, then its start button opens
    # the main scene at the front door (the porch view over the room).
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "frames=820&print-state&seed=1" --input "$here/title_to_front_door.txt" \
      --expect '"Nurse.activeDetail":"haustuer"' --expect '"Nurse.detailLayer":1[,}]' --expect '"frames":820[,}]' \
      --frames 820 --screenshot "$build/web/screenshot-front-door.png" --timeout 300
    # The encyclopedia's pages come in a package of their own after the first frame:
    # an article opened soon after the start shows its page, and the spinner is gone.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/main&frames=300&print-state&seed=1" --save "$root/tests/fixtures/saves/intro_seen.json" \
      --input "$here/encyclopedia_touches.txt" --frames 300 --timeout 300 \
      --expect '"App_Purrapedia.openArticle":"quantenphysik"' --expect '"App_Purrapedia.pageShown":true' \
      --expect '"App_Purrapedia.loaderShowing":false' --screenshot "$build/web/screenshot-article.png"
    # The bonus app's page in the browser: it shows inside the phone and locks the room.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "scene=scenes/main&lang=de&frames=140&print-state&seed=1" --save "$root/tests/fixtures/saves/bonus_unlocked.json" \
      --input "$here/bonus_touches.txt" --frames 140 --timeout 300 \
      --expect '"App_Bonus.webViewShown":true' --expect '"Nurse.actionsLocked":true' \
      --screenshot "$build/web/screenshot-bonus.png"
    # A link cannot steer a player's game: the developer's options in its address are
    # ignored (natively the phase deletes the progress within 300 frames, and the
    # random taps play into it), so the save stays as it was.
    python3 "$root/tools/web/browser_test.py" "$build/web" \
      --query "frames=30&seed=1" --save "$root/tests/fixtures/saves/intro_seen.json" --frames 30 \
      --from-a-link "phase=deleteProgressYes&random-touch=2000&data=/elsewhere&lang=en" --link-frames 600 \
      --expect-console '^warning: pimzel: the address may not set phase, random-touch, data ' --timeout 300
    ;;
  camera)
    "$root/tools/build-web"
    save=$root/tests/fixtures/saves/intro_seen.json
    mirror=(--query "scene=scenes/main&frames=600&print-state&seed=1" --save "$save"
            --input "$here/mirror_touches.txt" --frames 600 --timeout 300
            --expect '"Nurse.activeDetail":"spiegel"' --expect '"SpiegelScript.imageReady":true'
            --expect '"SpiegelScript.photosTaken":1' --expect '"SpiegelScript.elfPhotoPresent":false')
    # The upper part of the mirror, above the cat standing in it: only the camera's
    # picture moves there (frame 450, after the photo's flash has faded).
    python3 "$root/tools/web/browser_test.py" "$build/web" "${mirror[@]}" --camera fake \
      --expect '"SpiegelScript.device":"Frontkamera"' \
      --moving 0.2,0.45,0.8,0.95 --moving-at 450 --moving-shots "$build/web/mirror-camera" \
      --downloads "$build/downloads-camera" --expect-download pimzel.png \
      --screenshot "$build/web/screenshot-mirror-camera.png"
    # Whatever keeps the camera from the mirror, the stand-in shows and says nothing.
    for camera in denied:NotAllowedError failing:NotReadableError "lost:the picture ended"; do
      python3 "$root/tools/web/browser_test.py" "$build/web" "${mirror[@]}" --camera "${camera%%:*}" \
        --expect '"SpiegelScript.device":"Spiegel"' --expect-console "^warning: camera: .*${camera#*:}" \
        --downloads "$build/downloads-${camera%%:*}" --expect-download pimzel.png \
        --screenshot "$build/web/screenshot-mirror-${camera%%:*}.png"
    done
    ;;
  *) echo "web_test.sh: unknown mode $mode" >&2; exit 2 ;;
esac
