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

# The text faces, cut down to the letters a German or English text can hold
# (Latin with its accents, punctuation, currency, arrows, maths and common symbols):
# a quarter of the size. Hinting goes too; the glyph rasteriser never reads it.
# Outlines, advances and kerning stay as they are. The faces are the ones
# content/CMakeLists.txt copies for the desktop.
set(PIMZEL_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(PIMZEL_WEB_FONT_LETTERS
  "U+0020-007E,U+00A0-024F,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD")
# Debian's own Python, where python3-fonttools installs (a python3 earlier on PATH may lack it).
set(PIMZEL_FONTTOOLS_PYTHON /usr/bin/python3)
function(PimzelWebFonts outputsVar)
  execute_process(COMMAND ${PIMZEL_FONTTOOLS_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE noFontTools OUTPUT_QUIET ERROR_QUIET)
  if(noFontTools)
    message(FATAL_ERROR "fontTools not found for ${PIMZEL_FONTTOOLS_PYTHON}: install python3-fonttools (tools/setup does for the web build)")
  endif()
  get_directory_property(fontDir DIRECTORY ${CMAKE_SOURCE_DIR}/content DEFINITION font_dir)
  get_directory_property(fonts DIRECTORY ${CMAKE_SOURCE_DIR}/content DEFINITION fonts)
  if(NOT fontDir OR NOT fonts)
    message(FATAL_ERROR "cmake/Web.cmake: content/CMakeLists.txt no longer names its fonts (font_dir, fonts)")
  endif()
  set(outputs)
  foreach(font ${fonts})
    get_filename_component(face ${font} NAME)
    set(out ${PIMZEL_WEB_FONTS}/${face})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PIMZEL_WEB_FONTS}
      COMMAND ${PIMZEL_FONTTOOLS_PYTHON} -m fontTools.subset ${fontDir}/${face}
        --unicodes=${PIMZEL_WEB_FONT_LETTERS} --no-hinting --layout-features=kern --drop-tables+=FFTM
        --output-file=${out}
      DEPENDS ${fontDir}/${face}
      COMMENT "Cutting fonts/${face} down for the web"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(${outputsVar} ${outputs} PARENT_SCOPE)
endfunction()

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
  set(assets ${CMAKE_BINARY_DIR}/assets)
  PimzelWebFonts(web_fonts)
  # Only what the game loads goes into the download: no notes (*.md), no sound
  # recipes, no WAVs (the web build's sounds are OGG; a WAV here is left over from
  # an older build and would be found first), the fonts as their subsets, and no
  # PDF editions of the encyclopedia (they lie beside the page, content/build_purrapedia.cmake).
  # The encyclopedia's page pictures are a third of it and are read only once the
  # player opens an article: they come in a package of their own (pages.data), which
  # the page fetches after the first frame (engine/platform/late_content.hpp), with a
  # marker file that says they have arrived.
  set(late_marker ${CMAKE_BINARY_DIR}/late_content.txt)
  file(WRITE ${late_marker} "The encyclopedia's pages have arrived.\n")
  add_custom_target(web_content ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PIMZEL_WEB_OUTPUT}
    COMMAND python3 /usr/share/emscripten/tools/file_packager.py ${PIMZEL_WEB_OUTPUT}/index.data
      --preload ${assets}@${assets} ${PIMZEL_WEB_FONTS}@${assets}/fonts
      --exclude ${assets}/*.md ${assets}/CMakeLists.txt ${assets}/sounds/*.json
        ${assets}/sounds/*.wav ${assets}/fonts/* ${assets}/*.pdf
        ${assets}/art/Purrapedia/* ${assets}/art/Purrapedia_en/*
      --js-output=${PIMZEL_WEB_OUTPUT}/index.data.js --no-node
    COMMAND python3 /usr/share/emscripten/tools/file_packager.py ${PIMZEL_WEB_OUTPUT}/pages.data
      --preload ${assets}/art/Purrapedia@${assets}/art/Purrapedia
        ${assets}/art/Purrapedia_en@${assets}/art/Purrapedia_en ${late_marker}@${assets}/late_content.txt
      --js-output=${PIMZEL_WEB_OUTPUT}/pages.data.js --no-node
    # The encyclopedia's printed editions open in a tab of their own, so they are
    # served beside the page rather than packed.
    COMMAND ${CMAKE_COMMAND} -DFROM=${assets} -DTO=${PIMZEL_WEB_OUTPUT} -P ${CMAKE_SOURCE_DIR}/cmake/CopyPdfs.cmake
    DEPENDS assets ${web_fonts}
    COMMENT "Packing the content for the web"
    VERBATIM)
  add_dependencies(pimzel web_content)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL PimzelWebTarget)
