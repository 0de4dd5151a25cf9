# Art: every SVG under content/art/ is rasterised at its own pixel size into
# ${CMAKE_BINARY_DIR}/art-png/<same path>.png, and the pictures of each top-level
# folder (house, ui, ...) are packed into atlas pages by tools/atlaspack:
# ${PIMZEL_ASSETS}/art/<folder>/_atlas_<i>.png with the index _atlas.json, which
# tells the sprite loader the page and rectangle of "ui/back_btn". So a batch of
# sprites samples one texture. A picture directly under art/ belongs to no folder
# and is copied as it is, to art/<name>.png, which the loader also reads.
# One command per picture keeps rebuilds to the pictures that changed; the packing
# of a folder runs again when any of its pictures did. Sidecar JSON files (pivot,
# nine-slice border, ppu) are copied by content/CMakeLists.txt with the other text
# content.
find_program(PIMZEL_RSVG rsvg-convert)
if(NOT PIMZEL_RSVG)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (tools/setup does)")
endif()

# The web build also squeezes each page (tools/web/squeeze-atlas.sh), since the
# player downloads every picture before the first frame: pngquant makes it a
# palette PNG of at most 256 colours with alpha (flat-shaded art with outlines
# loses nothing visible; a page it cannot hold at that quality stays in full
# colour), then optipng packs it losslessly: about two fifths of the size.
if(PIMZEL_WEB)
  find_program(PIMZEL_OPTIPNG optipng)
  if(NOT PIMZEL_OPTIPNG)
    message(FATAL_ERROR "optipng not found: install optipng (tools/setup does for the web build)")
  endif()
  find_program(PIMZEL_PNGQUANT pngquant)
  if(NOT PIMZEL_PNGQUANT)
    message(FATAL_ERROR "pngquant not found: install pngquant (tools/setup does for the web build)")
  endif()
endif()

if(CMAKE_CROSSCOMPILING)
  # The web build: the packer must run here, so it is built for the host.
  include(ExternalProject)
  set(atlaspack_host_dir ${CMAKE_BINARY_DIR}/atlaspack-host)
  ExternalProject_Add(atlaspack_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/atlaspack
    BINARY_DIR ${atlaspack_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    # Its sources change with the game: its own build decides what is out of date.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${atlaspack_host_dir}/atlaspack)
  set(atlaspack_exe ${atlaspack_host_dir}/atlaspack)
  set(atlaspack_deps atlaspack_host ${atlaspack_exe})
else()
  set(atlaspack_exe $<TARGET_FILE:atlaspack>)
  set(atlaspack_deps atlaspack)
endif()

set(art_src ${CMAKE_CURRENT_LIST_DIR}/art)
set(art_png ${CMAKE_BINARY_DIR}/art-png)
file(GLOB_RECURSE art_svgs CONFIGURE_DEPENDS RELATIVE ${art_src} ${art_src}/*.svg)
set(art_groups)
foreach(svg ${art_svgs})
  string(REGEX REPLACE "\\.svg$" "" name ${svg})
  set(png ${art_png}/${name}.png)
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${PIMZEL_RSVG} --format=png --output=${png} ${art_src}/${svg}
    DEPENDS ${art_src}/${svg}
    COMMENT "Rasterising art/${svg}"
    VERBATIM)
  string(FIND ${name} "/" slash)
  if(slash LESS 0)
    set(out ${PIMZEL_ASSETS}/art/${name}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${png} ${out}
      DEPENDS ${png} VERBATIM)
    list(APPEND PIMZEL_GENERATED_ASSETS ${out})
    continue()
  endif()
  string(SUBSTRING ${name} 0 ${slash} group)
  list(APPEND art_groups ${group})
  list(APPEND art_names_${group} ${name})
  list(APPEND art_pngs_${group} ${png})
endforeach()
list(REMOVE_DUPLICATES art_groups)

foreach(group ${art_groups})
  set(index ${PIMZEL_ASSETS}/art/${group}/_atlas.json)
  set(art_squeeze)
  set(art_squeeze_deps)
  if(PIMZEL_WEB)
    set(art_squeeze_deps ${CMAKE_SOURCE_DIR}/tools/web/squeeze-atlas.sh)
    set(art_squeeze COMMAND ${CMAKE_SOURCE_DIR}/tools/web/squeeze-atlas.sh ${PIMZEL_PNGQUANT} ${PIMZEL_OPTIPNG}
      ${PIMZEL_ASSETS}/art/${group})
  endif()
  # A folder whose sprites are drawn in separate views (the room's walls) says in
  # _pages.json which go on pages together, so a view needs few pages decoded.
  set(art_plan)
  set(art_plan_deps)
  if(EXISTS ${art_src}/${group}/_pages.json)
    set(art_plan --plan ${art_src}/${group}/_pages.json)
    set(art_plan_deps ${art_src}/${group}/_pages.json)
  endif()
  add_custom_command(OUTPUT ${index}
    COMMAND ${atlaspack_exe} ${art_plan} ${art_png} ${PIMZEL_ASSETS}/art ${group} ${art_names_${group}}
    ${art_squeeze}
    DEPENDS ${art_pngs_${group}} ${atlaspack_deps} ${art_squeeze_deps} ${art_plan_deps}
    COMMENT "Packing the atlas pages of art/${group}"
    VERBATIM)
  list(APPEND PIMZEL_GENERATED_ASSETS ${index})
endforeach()
