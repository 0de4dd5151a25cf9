# Runs the game headless three ways and checks where its log lines went (see log_file.cmake).
function(run_game data out_var err_var)
  execute_process(COMMAND ${GAME} --headless --scene scenes/main --frames 5 --seed 1 --data ${data} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game failed (${rc}):\n${err}\n${out}")
  endif()
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_in haystack needle what)
  string(FIND "${haystack}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${needle}' in ${what}:\n${haystack}")
  endif()
endfunction()

function(expect_not_in haystack needle what)
  string(FIND "${haystack}" "${needle}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "did not expect '${needle}' in ${what}:\n${haystack}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(data ${WORK}/data)
file(MAKE_DIRECTORY ${data})
file(WRITE ${data}/log.txt "ERROR: SAVE: a line from the last run\n")

# Info lines in the file, fresh at each start; the terminal keeps to warnings and errors.
run_game(${data} out err)
file(READ ${data}/log.txt log)
expect_in("${log}" "INFO: FRAME: loading time" "log.txt")
expect_not_in("${log}" "from the last run" "log.txt")
expect_not_in("${log}" "DEBUG: " "log.txt")
expect_not_in("${err}" "INFO: " "the terminal")
expect_not_in("${err}" "DEBUG: " "the terminal")

# --verbose: every line on the terminal.
run_game(${data} out err --verbose)
expect_in("${err}" "INFO: FRAME: loading time" "the terminal with --verbose")
expect_in("${err}" "DEBUG: " "the terminal with --verbose")

# A folder where the file should be: a warning, and the game runs all the same.
set(blocked ${WORK}/blocked)
file(MAKE_DIRECTORY ${blocked}/log.txt)
run_game(${blocked} out err)
expect_in("${err}" "WARNING: LOG: cannot write the log file ${blocked}/log.txt" "the terminal")
