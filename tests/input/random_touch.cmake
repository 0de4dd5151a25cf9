# A soak run on the main scene: random taps, drags, bursts and back presses from
# a seed (--random-touch), then back presses until the room must be free again.
# The short run is a test; .ci/run plays 200,000 frames with the same script.
add_test(NAME input.random_touch
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pimzel> -DFRAMES=5000 -DSEED=1
          -DWORK=${CMAKE_BINARY_DIR}/input-runs/random_touch -P ${CMAKE_CURRENT_LIST_DIR}/run/random_touch_run.cmake)
set_tests_properties(input.random_touch PROPERTIES LABELS input
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
