# Art: every SVG under content/art/ becomes a PNG of the SVG's own pixel size
# at ${PIMZEL_ASSETS}/art/<same path>.png, so the sprite "ui/back_btn" loads
# from assets/art/ui/back_btn.png. One command per file keeps rebuilds to the
# pictures that changed. Sidecar JSON files (pivot, nine-slice border, ppu)
# are copied by content/CMakeLists.txt with the other text content.
find_program(PIMZEL_RSVG rsvg-convert)
if(NOT PIMZEL_RSVG)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (tools/setup does)")
endif()

# The web build also squeezes each PNG through optipng: lossless, about a fifth
# smaller, and the player downloads every picture before the first frame.
if(PIMZEL_WEB)
  find_program(PIMZEL_OPTIPNG optipng)
  if(NOT PIMZEL_OPTIPNG)
    message(FATAL_ERROR "optipng not found: install optipng (tools/setup does for the web build)")
  endif()
endif()

set(art_src ${CMAKE_CURRENT_LIST_DIR}/art)
file(GLOB_RECURSE art_svgs CONFIGURE_DEPENDS RELATIVE ${art_src} ${art_src}/*.svg)
foreach(svg ${art_svgs})
  string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
  set(out ${PIMZEL_ASSETS}/art/${png})
  get_filename_component(out_dir ${out} DIRECTORY)
  set(art_squeeze)
  if(PIMZEL_WEB)
    set(art_squeeze COMMAND ${PIMZEL_OPTIPNG} -quiet -o2 -strip all ${out})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${PIMZEL_RSVG} --format=png --output=${out} ${art_src}/${svg}
    ${art_squeeze}
    DEPENDS ${art_src}/${svg}
    COMMENT "Rasterising art/${svg}"
    VERBATIM)
  list(APPEND PIMZEL_GENERATED_ASSETS ${out})
endforeach()
