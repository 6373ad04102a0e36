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
endfunction()

if(TOVAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
