# F1's guide beside velnor.exe: the HTML copy, which a browser shows from the
# file (its text and renderer in it, declared UTF-8), and its pictures.
file(READ "${FOLDER}/guide.html" page)
foreach(expected "<meta charset=\"utf-8\">" "id=\"guide-source\"" "function render("
                 "The window opens at 750 × 500 pixels")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FOLDER}/guide.html lacks ${expected}")
  endif()
endforeach()
if(NOT EXISTS "${FOLDER}/images/field.png")
  message(FATAL_ERROR "the guide's pictures are not in ${FOLDER}/images")
endif()
