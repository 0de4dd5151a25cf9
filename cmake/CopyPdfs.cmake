# Copies the printed editions (*.pdf at the top of the built assets) to the web
# page's folder; there may be none yet.
file(GLOB pdfs "${FROM}/*.pdf")
foreach(pdf ${pdfs})
  file(COPY "${pdf}" DESTINATION "${TO}")
endforeach()
