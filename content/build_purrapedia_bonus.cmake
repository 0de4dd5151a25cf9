# The bonus app's page (content/bonus/bonus.<lang>.txt with bonus.svg): laid out and
# rasterised by the encyclopedia's page maker, exactly as an article, so the page the
# phone shows is made here from our own text and can hold nothing from outside:
#   ${PIMZEL_ASSETS}/art/Bonus/bonus.png      sprite "Bonus/bonus" (German)
#   ${PIMZEL_ASSETS}/art/Bonus_en/bonus.png   sprite "Bonus_en/bonus" (English)
# Runs after build_purrapedia.cmake, which finds the page maker and rsvg-convert.
set(bonus_src ${CMAKE_CURRENT_LIST_DIR}/bonus)
if(NOT EXISTS ${bonus_src}/bonus.svg OR NOT DEFINED purrapedia_exe)
  return()
endif()
set(bonus_build ${CMAKE_BINARY_DIR}/bonus_page)
foreach(lang de en)
  if(lang STREQUAL "de")
    set(folder Bonus)
  else()
    set(folder Bonus_en)
  endif()
  set(source "${bonus_src}/bonus.${lang}.txt")
  set(picture "${bonus_src}/bonus.svg")
  set(svg "${bonus_build}/${lang}/bonus.svg")
  set(raw "${bonus_build}/${lang}/bonus.png")
  set(out "${PIMZEL_ASSETS}/art/${folder}/bonus.png")
  add_custom_command(OUTPUT "${svg}"
    COMMAND ${purrapedia_exe} page --fonts ${font_dir} --masthead "Pimzel Bonus" "${source}" "${picture}" "${svg}"
    DEPENDS "${source}" "${picture}" ${purrapedia_deps}
    COMMENT "Laying out the bonus page ${lang}"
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
    COMMENT "Rasterising the bonus page ${lang}"
    VERBATIM)
  list(APPEND PIMZEL_GENERATED_ASSETS "${out}")
endforeach()
