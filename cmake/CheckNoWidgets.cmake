# cmake -DFILES="a.cpp;a.h" -DWIDGETS_DIR=<QtWidgets include dir> -DLIBRARY=name -P CheckNoWidgets.cmake
# Fails when a source of a logic library includes a QtWidgets header.
foreach(f IN LISTS FILES)
  if(NOT EXISTS "${f}")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "^QtWidgets/" OR (header MATCHES "^Q[A-Za-z]+$" AND EXISTS "${WIDGETS_DIR}/${header}"))
      message(FATAL_ERROR "${f}: logic library ${LIBRARY} includes the widget header <${header}>; "
                          "screens and widgets belong in the _ui library")
    endif()
  endforeach()
endforeach()
