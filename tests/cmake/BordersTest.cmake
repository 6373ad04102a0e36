# cmake -DTOVAK_CMAKE_DIR=<the project's cmake folder> -DWORK=<empty folder> -DFILE=<file in the book>
#       -DLINE=<an include line> -DEXPECT=<regex of the build's refusal, or "builds"> -P BordersTest.cmake
# Writes a book of three areas (beta depends on alpha; gamma stands apart), adds LINE to FILE,
# configures and builds it with the project's area rules and checks that the build refuses the
# include with EXPECT, or builds.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(borders LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Sql PrintSupport)
include(${TOVAK_CMAKE_DIR}/TovakWarnings.cmake)
include(${TOVAK_CMAKE_DIR}/TovakArea.cmake)
set(TOVAK_AREAS alpha beta gamma)
add_subdirectory(src/alpha)
add_subdirectory(src/gamma)
add_subdirectory(src/beta)
")
file(WRITE ${WORK}/src/alpha/CMakeLists.txt "tovak_add_area(alpha SOURCES A.cpp UI_SOURCES ui/AScreen.cpp)\n")
file(WRITE ${WORK}/src/gamma/CMakeLists.txt "tovak_add_area(gamma SOURCES G.cpp)\n")
file(WRITE ${WORK}/src/beta/CMakeLists.txt
     "tovak_add_area(beta DEPENDS alpha SOURCES B.cpp UI_SOURCES ui/BScreen.cpp)\n")
foreach(unit alpha/A gamma/G beta/B alpha/ui/AScreen beta/ui/BScreen)
  get_filename_component(name ${unit} NAME)
  file(WRITE ${WORK}/src/${unit}.h "#pragma once\nint ${name}();\n")
  file(WRITE ${WORK}/src/${unit}.cpp "#include \"${unit}.h\"\nint ${name}() { return 1; }\n")
endforeach()
file(WRITE ${WORK}/src/beta/Only.h "#pragma once\n")
file(APPEND ${WORK}/src/${FILE} "${LINE}\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build RESULT_VARIABLE configured
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the book does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE built OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
# CMake wraps its messages; the refusal is looked for in the words alone.
string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
if(EXPECT STREQUAL "builds")
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "${FILE} with ${LINE} should build:\n${out}")
  endif()
elseif(built EQUAL 0)
  message(FATAL_ERROR "${FILE} with ${LINE} built; the build should refuse it")
elseif(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "${FILE} with ${LINE} failed, not for \"${EXPECT}\":\n${out}")
endif()
