# cmake -DFILES="a.cpp;a.h" -DLIBRARY=name -DAREAS="core;db;..." -DREACH="core;db" -DSCREENS="x"
#       [-DWIDGETS_DIR=<QtWidgets include dir>] -P CheckIncludes.cmake
# Fails when a source or header of a library includes a header of an area outside REACH (the
# areas the library links), a screen header (<area>/ui/...) of an area outside SCREENS, or, with
# WIDGETS_DIR given (a logic library), a QtWidgets header.
cmake_policy(SET CMP0057 NEW)
foreach(f IN LISTS FILES)
  if(NOT EXISTS "${f}")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(WIDGETS_DIR AND (header MATCHES "^QtWidgets/" OR (header MATCHES "^Q[A-Za-z]+$" AND EXISTS
                                                          "${WIDGETS_DIR}/${header}")))
      message(FATAL_ERROR "${f}: logic library ${LIBRARY} includes the widget header <${header}>; "
                          "screens and widgets belong in the _ui library")
    endif()
    if(NOT header MATCHES "^([A-Za-z0-9_]+)/")
      continue()
    endif()
    set(area ${CMAKE_MATCH_1})
    if(NOT area IN_LIST AREAS)
      continue()
    endif()
    if(NOT area IN_LIST REACH)
      message(FATAL_ERROR "${f}: ${LIBRARY} includes \"${header}\" of the area ${area}, which it does not "
                          "depend on; declare the dependency or keep the code out of this area")
    endif()
    if(header MATCHES "^[A-Za-z0-9_]+/ui/" AND NOT area IN_LIST SCREENS)
      message(FATAL_ERROR "${f}: ${LIBRARY} includes the screen header \"${header}\"; "
                          "only the program's opener table joins one area's screens to another's")
    endif()
  endforeach()
endforeach()
