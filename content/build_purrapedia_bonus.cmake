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
  purrapedia_page("${source}" "${picture}" "${svg}" "${raw}" "${out}" "${folder}" "bonus page ${lang}" "Pimzel Bonus"
                  "${source}" "${picture}")
  list(APPEND PIMZEL_GENERATED_ASSETS "${out}")
endforeach()
