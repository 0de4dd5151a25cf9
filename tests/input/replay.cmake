# Replays every input script in this folder through the game, headless, and checks
# the state it prints at the end. A script says what to run and what to expect in
# comment lines:
#   # scene: tests/fixtures/frame/room.json     (relative to the source tree; default the main scene)
#   # args: --device tablet                     (more command-line options)
#   # frames: 90                                (default: 30 frames after the last event)
#   # expect: "Nurse.roomAt":-90                (text that must appear in the printed state)
#   # save: tests/fixtures/saves/intro_seen.json (start from this save instead of a new game)
#   # expect file: shared/pimzel.png            (a file the run must leave in its data folder)
#   # touch: no                                 (replay with the mouse only, see below)
#   # restart: 60                               (then start again on the same data folder, no input,
#   # expect after restart: "roomShows"          for 60 frames, and check this in its state)
#   # look at 420: 0.03 0.04 < 60 60 60         (what the drawn frame shows there: checked by
#                                                test_screens, tests/screens/playthrough_looks_test.cpp)
# Each script is replayed twice: with the mouse (a desktop) and with a finger (an
# Android phone), since the two reach the frame controller by different paths. A
# script whose args name a --platform is replayed once, as it says; one that only
# holds with the mouse (the finger's first-movement correction changes distances)
# says "# touch: no" and has a touch twin of its own.
# Events (engine/platform/input/input_script.hpp): "down|move|up x y" is the leading
# finger (or the mouse); "down2|move2|up2 x y" up to "down5..." are further fingers
# at the same time, touches on any device (a script that needs them names
# --platform Android); "key NAME" presses a key for one frame, "hold NAME" and
# "release NAME" keep it down in between (the space key as the computer's second finger);
# "wheel x y NOTCHES" turns the mouse wheel there; "text CHARACTERS" types into the
# focused text field.
set(touch_args --platform Android --dpi 320)
# The sanitizer build replays one way only: the finger where a script has both, so
# every script's code path runs under the sanitizers once, and the mouse twin (the
# same game code behind another input path, which the normal build replays) is not
# paid for twice.
option(PIMZEL_REPLAY_BOTH_WAYS "Replay each input script with the mouse and with a finger" ON)
# Registers every script of a folder as "<prefix>.<name>" (and "<prefix>.<name>.touch").
function(pimzel_replay_scripts folder prefix label)
  file(GLOB input_scripts CONFIGURE_DEPENDS ${folder}/*.txt)
  foreach(script ${input_scripts})
    get_filename_component(script_name ${script} NAME_WE)
    file(STRINGS ${script} heads REGEX "^# (args|touch):")
    set(variants mouse touch)
    foreach(h IN LISTS heads)
      if(h MATCHES "^# args:.*--platform" OR h MATCHES "^# touch: *no")
        set(variants mouse)
      endif()
    endforeach()
    if(NOT PIMZEL_REPLAY_BOTH_WAYS AND variants STREQUAL "mouse;touch")
      set(variants touch)
    endif()
    foreach(v ${variants})
      set(test_name ${prefix}.${script_name})
      set(extra "")
      if(v STREQUAL "touch")
        set(test_name ${prefix}.${script_name}.touch)
        set(extra ${touch_args})
      endif()
      string(REPLACE ";" "," extra "${extra}")
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pimzel> -DSCRIPT=${script} -DSOURCE=${CMAKE_SOURCE_DIR}
                -DWORK=${CMAKE_BINARY_DIR}/${prefix}-runs -DVARIANT=${v} -DEXTRA_ARGS=${extra}
                -P ${CMAKE_SOURCE_DIR}/tests/input/run/replay_one.cmake)
      set_tests_properties(${test_name} PROPERTIES LABELS ${label}
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endforeach()
  endforeach()
endfunction()

pimzel_replay_scripts(${CMAKE_CURRENT_LIST_DIR} input input)
# The player's path, from a fresh save (or a fixture save named in the script).
pimzel_replay_scripts(${CMAKE_SOURCE_DIR}/tests/playthrough playthrough playthrough)
