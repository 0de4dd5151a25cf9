# The web build played in headless Chromium (tests/web/web_test.sh). Label web:
# tools/test leaves these out, since they build the web version first (minutes on
# a fresh machine); `ctest -L web` runs them.
foreach(mode toolchain game)
  set(name web_${mode})
  if(mode STREQUAL "game")
    set(name web)
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/web/web_test.sh ${mode})
  set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 2400 RESOURCE_LOCK pimzel_web_build)
endforeach()
set_tests_properties(web PROPERTIES DEPENDS web_toolchain)
