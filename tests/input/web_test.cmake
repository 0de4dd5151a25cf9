# The web build played in headless Chromium (tests/web/web_test.sh). Label web:
# tools/test leaves these out, since they build the web version first (minutes on
# a fresh machine); `ctest -L web` runs them.
foreach(mode toolchain game camera)
  set(name web_${mode})
  if(mode STREQUAL "game")
    set(name web)
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/web/web_test.sh ${mode})
  # The web build lives in this build tree, so two checkouts (or two build
  # folders of one) never build into the same place.
  set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 2400 RESOURCE_LOCK pimzel_web_build
    ENVIRONMENT "PIMZEL_WEB_BUILD=${CMAKE_BINARY_DIR}/web-build")
endforeach()
set_tests_properties(web PROPERTIES DEPENDS web_toolchain)
set_tests_properties(web_camera PROPERTIES DEPENDS web_toolchain)

# The harness's own plumbing, without a browser: it runs with every other test.
add_test(NAME web.browser_pipes COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/browser_pipes_test.py)
