# The encyclopedia: every article of content/purrapedia/index.txt becomes, per
# language, a page picture and a page of the printed edition. tools/purrapedia lays
# the source (<name>.de.txt / <name>.en.txt with illustrations/<name>.svg) out as a
# page SVG, rsvg-convert rasterises it, and the tool squeezes it into a palette PNG
# of 64 colours (paper, ink, their edges and a flat illustration need no more; the
# player downloads all 42 pages):
#   ${PIMZEL_ASSETS}/art/Purrapedia/<name>.png      sprite "Purrapedia/<name>" (German)
#   ${PIMZEL_ASSETS}/art/Purrapedia_en/<name>.png   sprite "Purrapedia_en/<name>" (English)
# The pages are tall single pictures: no atlas, the sprite loader reads them as they are.
# The printed editions lay the same sources out on A4 pages, each article from a new
# page over as many as it needs:
#   ${PIMZEL_ASSETS}/purrapedia_de.pdf, purrapedia_en.pdf
# and the catalogue with titles, heights, see-also names and PDF pages:
#   ${PIMZEL_ASSETS}/Purrapedia/articles.json
# The phone's index links carry the same numbers as authored values
# (content/scenes/main/purrapedia.json): tools/purrapedia/sync_index_links.py
# copies them there after an article changed; a test holds the two together.
# The sources are not copied into the assets (content/CMakeLists.txt leaves them out).
set(pedia_src ${CMAKE_CURRENT_LIST_DIR}/purrapedia)
set(pedia_index ${pedia_src}/index.txt)
if(NOT EXISTS ${pedia_index})
  return()
endif()

# build_art.cmake finds these first; asked again so this step stands on its own.
find_program(PIMZEL_RSVG rsvg-convert)
if(NOT PIMZEL_RSVG)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (tools/setup does)")
endif()
if(PIMZEL_WEB)
  find_program(PIMZEL_OPTIPNG optipng)
endif()

if(CMAKE_CROSSCOMPILING)
  # The web build: the page maker must run here, so it is built for the host.
  include(ExternalProject)
  set(purrapedia_host_dir ${CMAKE_BINARY_DIR}/purrapedia-host)
  ExternalProject_Add(purrapedia_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/purrapedia
    BINARY_DIR ${purrapedia_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    # Its sources change with the game: its own build decides what is out of date.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${purrapedia_host_dir}/purrapedia)
  set(purrapedia_exe ${purrapedia_host_dir}/purrapedia)
  set(purrapedia_deps purrapedia_host ${purrapedia_exe})
else()
  set(purrapedia_exe $<TARGET_FILE:purrapedia>)
  set(purrapedia_deps purrapedia)
endif()

# The names are read here, at configure time, to make one command per page; adding
# a source or an illustration configures again. The tool checks the index fully
# (names, see-also) when it writes the catalogue.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pedia_index})
file(GLOB pedia_files CONFIGURE_DEPENDS ${pedia_src}/*.txt ${pedia_src}/illustrations/*.svg)
file(STRINGS ${pedia_index} pedia_lines ENCODING UTF-8)
set(pedia_names)
foreach(line IN LISTS pedia_lines)
  string(REGEX REPLACE "\t.*$" "" name "${line}")
  if(name STREQUAL "")
    continue()
  endif()
  if(NOT name MATCHES "^[a-z0-9]+( [a-z0-9]+)*$")
    message(FATAL_ERROR "${pedia_index}: article name \"${name}\" is not plain (a-z, 0-9, single spaces)")
  endif()
  list(APPEND pedia_names "${name}")
endforeach()

set(pedia_build ${CMAKE_BINARY_DIR}/purrapedia)
# The pages are ink and paper with one small picture each: 64 colours look the same as
# the full picture, and in the browser, whose download must stay small, 32 do.
set(pedia_colours 64)
if(PIMZEL_WEB)
  set(pedia_colours 32)
endif()
# One page picture: the source (with its illustration) laid out as SVG by the page maker,
# rasterised and squeezed into ${out} (under ${PIMZEL_ASSETS}/art/${folder}). `masthead` is the
# name over the title ("" for the encyclopedia's own); the inputs that exist come last.
function(purrapedia_page source picture svg raw out folder what masthead)
  set(masthead_args)
  if(NOT masthead STREQUAL "")
    set(masthead_args --masthead "${masthead}")
  endif()
  add_custom_command(OUTPUT "${svg}"
    COMMAND ${purrapedia_exe} page --fonts ${font_dir} ${masthead_args} "${source}" "${picture}" "${svg}"
    DEPENDS ${ARGN} ${purrapedia_deps}
    COMMENT "Laying out the ${what}"
    VERBATIM)
  set(squeeze)
  if(PIMZEL_WEB)
    set(squeeze COMMAND ${PIMZEL_OPTIPNG} -quiet -o2 -strip all "${out}")
  endif()
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PIMZEL_ASSETS}/art/${folder}"
    COMMAND ${PIMZEL_RSVG} --format=png "--output=${raw}" "${svg}"
    COMMAND ${purrapedia_exe} squeeze --colours ${pedia_colours} "${raw}" "${out}"
    ${squeeze}
    DEPENDS "${svg}" ${purrapedia_deps}
    COMMENT "Rasterising the ${what}"
    VERBATIM)
endfunction()

set(pedia_catalog_deps)
foreach(lang de en)
  if(lang STREQUAL "de")
    set(folder Purrapedia)
  else()
    set(folder Purrapedia_en)
  endif()
  set(print_inputs)
  foreach(name IN LISTS pedia_names)
    set(source "${pedia_src}/${name}.${lang}.txt")
    set(picture "${pedia_src}/illustrations/${name}.svg")
    set(svg "${pedia_build}/${lang}/${name}.svg")
    set(raw "${pedia_build}/${lang}/${name}.png")
    set(out "${PIMZEL_ASSETS}/art/${folder}/${name}.png")
    # A missing source or illustration is the tool's error to report (with the file
    # and line), not a dependency Ninja cannot find.
    set(inputs)
    foreach(f "${source}" "${picture}")
      if(EXISTS "${f}")
        list(APPEND inputs "${f}")
      endif()
    endforeach()
    purrapedia_page("${source}" "${picture}" "${svg}" "${raw}" "${out}" "${folder}" "article ${lang}/${name}" "" ${inputs})
    list(APPEND print_inputs ${inputs})
    list(APPEND PIMZEL_GENERATED_ASSETS "${out}")
    list(APPEND pedia_catalog_deps "${out}" ${inputs})
  endforeach()
  # The printed edition: every article flows over as many A4 pages as it needs, so
  # the page count is known only once the tool has laid them out; print_pdf.cmake
  # hands its list of pages to rsvg-convert.
  set(print_dir ${pedia_build}/print-${lang})
  set(starts_${lang} ${print_dir}/starts.txt)
  add_custom_command(OUTPUT ${print_dir}/pages.txt ${print_dir}/starts.txt
    COMMAND ${purrapedia_exe} print --fonts ${font_dir} ${pedia_index} ${pedia_src} ${lang} ${print_dir}
    DEPENDS ${pedia_index} ${print_inputs} ${purrapedia_deps}
    COMMENT "Laying out the encyclopedia's ${lang} edition on A4 pages"
    VERBATIM)
  set(pdf ${PIMZEL_ASSETS}/purrapedia_${lang}.pdf)
  add_custom_command(OUTPUT ${pdf}
    COMMAND ${CMAKE_COMMAND} -DRSVG=${PIMZEL_RSVG} -DPAGES=${print_dir}/pages.txt -DOUT=${pdf}
            -P ${CMAKE_CURRENT_LIST_DIR}/print_pdf.cmake
    DEPENDS ${print_dir}/pages.txt ${CMAKE_CURRENT_LIST_DIR}/print_pdf.cmake
    COMMENT "Printing the encyclopedia's ${lang} edition"
    VERBATIM)
  list(APPEND PIMZEL_GENERATED_ASSETS ${pdf})
  if(PIMZEL_WEB)
    # The browser opens the edition in a tab of its own ("#page=N"), so it is a file
    # beside the page, not a part of the preloaded package (cmake/Web.cmake leaves
    # the PDFs out of it).
    set(web_pdf ${PIMZEL_WEB_OUTPUT}/purrapedia_${lang}.pdf)
    add_custom_command(OUTPUT ${web_pdf}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pdf} ${web_pdf}
      DEPENDS ${pdf} VERBATIM)
    list(APPEND PIMZEL_GENERATED_ASSETS ${web_pdf})
  endif()
endforeach()

set(pedia_catalog ${PIMZEL_ASSETS}/Purrapedia/articles.json)
add_custom_command(OUTPUT ${pedia_catalog}
  COMMAND ${purrapedia_exe} catalog ${pedia_index} ${pedia_src}
    ${PIMZEL_ASSETS}/art/Purrapedia ${PIMZEL_ASSETS}/art/Purrapedia_en ${starts_de} ${starts_en} ${pedia_catalog}
  DEPENDS ${pedia_index} ${pedia_catalog_deps} ${starts_de} ${starts_en} ${purrapedia_deps}
  COMMENT "Writing the encyclopedia's catalogue"
  VERBATIM)
list(APPEND PIMZEL_GENERATED_ASSETS ${pedia_catalog})
