# The web build (emscripten; tools/build-web configures it with tools/web/toolchain.cmake).
# The game executable becomes ${CMAKE_BINARY_DIR}/web/: index.html, index.js,
# index.wasm, and the packed content index.data with its loader index.data.js.
# Any static web server can serve that folder.
set(PIMZEL_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web)

# CMake knows no whole-archive linking for emscripten; wasm-ld takes the same flags
# as GNU ld, and the game links its library whole (self-registering components).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# nlohmann-json reports errors by throwing, and the game catches them to skip a
# broken file: without this, emscripten turns every throw into an abort.
add_compile_options(-fexceptions)

set(PIMZEL_WEB_LINK_OPTIONS
  -fexceptions
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The content comes as its own package (index.data), loaded by the page.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Quirks of Debian's emscripten 3.1.6: its HTML minifier fails at -O2; SDL2's
  # JavaScript calls two library functions without pulling them in itself; and with
  # FULL_ES3 the browser main loop calls into GL even before anything else uses GL.
  # (The names begin with $, which no shell and no Ninja file carries unharmed: a list file.)
  -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_funcs.txt
  --shell-file ${CMAKE_SOURCE_DIR}/tools/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/page.js)

function(PimzelWebTarget)
  if(NOT TARGET pimzel)
    message(FATAL_ERROR "cmake/Web.cmake: the game target 'pimzel' is missing")
  endif()
  set_target_properties(pimzel PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PIMZEL_WEB_OUTPUT}
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/shell.html;${CMAKE_SOURCE_DIR}/engine/platform/web/page.js;${CMAKE_SOURCE_DIR}/tools/web/library_funcs.txt")
  target_link_options(pimzel PRIVATE ${PIMZEL_WEB_LINK_OPTIONS})
  # The game reads its content from PIMZEL_ASSET_DIR, so the package puts the
  # files at that same path in the browser's memory file system.
  add_custom_target(web_content ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PIMZEL_WEB_OUTPUT}
    COMMAND python3 /usr/share/emscripten/tools/file_packager.py ${PIMZEL_WEB_OUTPUT}/index.data
      --preload ${CMAKE_BINARY_DIR}/assets@${CMAKE_BINARY_DIR}/assets
      --js-output=${PIMZEL_WEB_OUTPUT}/index.data.js --no-node
    DEPENDS assets
    COMMENT "Packing the content for the web"
    VERBATIM)
  add_dependencies(pimzel web_content)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL PimzelWebTarget)
