# Writes the user's guide as one HTML page that any browser opens from a
# file, for the programs whose systems may know no viewer for Markdown (the
# Windows program's F1). It is the browser version's guide page with the
# guide's text and the page's renderer (guide.js) written into it, so that
# one renderer shows the guide everywhere and the page needs no server to
# fetch from.
#
# A CMake script rather than a program of ours: it runs wherever the build
# runs, cross builds included, where a program built for the target (the
# mingw-w64 velnor.exe) could not run on the build machine.
#
#   cmake -DGUIDE=docs/guide.md -DPAGE=frontends/web/site/guide.html
#         -DSCRIPT=frontends/web/site/guide.js -DOUTPUT=.../docs/guide.html
#         -P cmake/guide_html.cmake
#
# The pictures stay files of their own: the caller copies docs/images beside
# OUTPUT, where the guide's links ("images/field.png") find them.
foreach(input GUIDE PAGE SCRIPT OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "guide_html.cmake: ${input} is not set")
  endif()
endforeach()

file(READ "${GUIDE}" guide)
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)

# The guide goes into a textarea, whose text the browser reads back exactly
# as written once & and < are escaped.
string(REPLACE "&" "&amp;" guide "${guide}")
string(REPLACE "<" "&lt;" guide "${guide}")

set(script_tag "<script src=\"guide.js\" defer></script>")
string(FIND "${page}" "${script_tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "guide_html.cmake: ${PAGE} has no ${script_tag}")
endif()
string(REPLACE "${script_tag}" "<script>\n${script}</script>" page "${page}")
# The pictures lie beside the page here, not in a docs/ folder under it.
string(REPLACE "<main id=\"guide\">"
  "<textarea id=\"guide-source\" data-base=\"\" hidden>${guide}</textarea>\n<main id=\"guide\">"
  page "${page}")
file(WRITE "${OUTPUT}" "${page}")
