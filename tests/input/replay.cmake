# Replays every input script in this folder through the game, headless, and checks
# the state it prints at the end. A script says what to run and what to expect in
# comment lines:
#   # scene: tests/fixtures/frame/room.json     (relative to the source tree; default the main scene)
#   # args: --device tablet                     (more command-line options)
#   # frames: 90                                (default: 30 frames after the last event)
#   # expect: "Nurse.roomAt":-90                (text that must appear in the printed state)
file(GLOB input_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
foreach(script ${input_scripts})
  get_filename_component(script_name ${script} NAME_WE)
  add_test(NAME input.${script_name}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pimzel> -DSCRIPT=${script} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DWORK=${CMAKE_BINARY_DIR}/input-runs -P ${CMAKE_CURRENT_LIST_DIR}/run/replay_one.cmake)
  set_tests_properties(input.${script_name} PROPERTIES LABELS input
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
