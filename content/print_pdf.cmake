# Prints one edition of the encyclopedia: the page SVGs listed in PAGES (one path a
# line, in order, as `purrapedia print` wrote them) become the PDF OUT through RSVG.
# Run as: cmake -DRSVG=... -DPAGES=... -DOUT=... -P print_pdf.cmake
file(STRINGS "${PAGES}" pages)
if(NOT pages)
  message(FATAL_ERROR "${PAGES}: no pages to print")
endif()
execute_process(COMMAND "${RSVG}" --format=pdf "--output=${OUT}.part" ${pages} RESULT_VARIABLE failed)
if(failed)
  file(REMOVE "${OUT}.part")
  message(FATAL_ERROR "rsvg-convert could not print ${OUT}")
endif()
# Renamed only when whole, so a failed run leaves no PDF a later build takes for done.
file(RENAME "${OUT}.part" "${OUT}")
