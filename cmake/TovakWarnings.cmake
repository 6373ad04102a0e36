# Warnings every target of ours is built with; under CI they fail the build, so the code stays
# as clean as it is. TOVAK_SANITIZE builds with AddressSanitizer and UndefinedBehaviorSanitizer.
option(TOVAK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(TOVAK_WERROR_DEFAULT ON)
else()
  set(TOVAK_WERROR_DEFAULT OFF)
endif()
option(TOVAK_WERROR "Treat warnings as errors" ${TOVAK_WERROR_DEFAULT})

set(TOVAK_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion)
if(TOVAK_WERROR)
  list(APPEND TOVAK_WARNING_FLAGS -Werror)
endif()

function(tovak_warnings target)
  target_compile_options(${target} PRIVATE ${TOVAK_WARNING_FLAGS})
  set_target_properties(${target} PROPERTIES TOVAK_WARNINGS ON)
endfunction()

# Fails the configuration when a program or library under DIR was not given the warnings.
function(tovak_require_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(warned ${t} TOVAK_WARNINGS)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$" AND NOT warned)
      message(FATAL_ERROR "${t} (${dir}) is built without tovak_warnings()")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    tovak_require_warnings(${d})
  endforeach()
endfunction()

# The sanitized build exists to run the tests: -O1 -g1 compiles in about half the time of -O2 -g
# and still gives each report its lines.
if(TOVAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
