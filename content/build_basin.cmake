# The sink's water: the drawing of the basin's floor (basin/floor.svg) is rasterised
# and tools/basinwater lets the water rise over it, one picture per level, into
# ${PIMZEL_ASSETS}/art/Rand-Becken/00.png .. 79.png (0..47 while playing, which are
# also the cockroaches' edge maps; 48..79 the water running out). The sprite loader
# finds them by path. In the web build optipng packs them (one flat colour each,
# they shrink to about a third).
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(basinwater_host_dir ${CMAKE_BINARY_DIR}/basinwater-host)
  ExternalProject_Add(basinwater_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/basinwater
    BINARY_DIR ${basinwater_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${basinwater_host_dir}/basinwater)
  set(basinwater_exe ${basinwater_host_dir}/basinwater)
  set(basinwater_deps basinwater_host ${basinwater_exe})
else()
  set(basinwater_exe $<TARGET_FILE:basinwater>)
  set(basinwater_deps basinwater)
endif()

set(basin_floor_svg ${CMAKE_CURRENT_LIST_DIR}/basin/floor.svg)
set(basin_floor_png ${CMAKE_BINARY_DIR}/basin/floor.png)
set(basin_out ${PIMZEL_ASSETS}/art/Rand-Becken)
set(basin_pictures)
foreach(level RANGE 0 79)
  if(level LESS 10)
    set(level "0${level}")
  endif()
  list(APPEND basin_pictures ${basin_out}/${level}.png)
endforeach()
set(basin_squeeze)
if(PIMZEL_WEB)
  set(basin_squeeze COMMAND ${PIMZEL_OPTIPNG} -quiet -o2 ${basin_pictures})
endif()
add_custom_command(OUTPUT ${basin_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/basin
  COMMAND ${PIMZEL_RSVG} --format=png --output=${basin_floor_png} ${basin_floor_svg}
  COMMAND ${basinwater_exe} ${basin_floor_png} ${basin_out}
  ${basin_squeeze}
  DEPENDS ${basin_floor_svg} ${basinwater_deps}
  COMMENT "Filling the sink's basin level by level"
  VERBATIM)
list(APPEND PIMZEL_GENERATED_ASSETS ${basin_pictures})
