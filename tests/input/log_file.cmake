# The game binary's log: log.txt in the data folder, a quiet terminal unless
# --verbose, and a log file it cannot write is a warning, not a failed start.
add_test(NAME game.log_file
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:pimzel> -DWORK=${CMAKE_BINARY_DIR}/input-runs/log_file
          -P ${CMAKE_CURRENT_LIST_DIR}/run/log_file_run.cmake)
set_tests_properties(game.log_file PROPERTIES LABELS input
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
