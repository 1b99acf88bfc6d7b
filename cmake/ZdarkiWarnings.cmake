# zdarki_warnings: an interface target that every target of the program links privately,
# so that the warnings (and -Werror with ZDARKI_WERROR) reach the program's own sources
# and nothing else that a folder happens to build.
option(ZDARKI_WERROR "Treat compiler warnings as errors" OFF)
if(NOT TARGET zdarki_warnings)
  add_library(zdarki_warnings INTERFACE)
  target_compile_options(zdarki_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${ZDARKI_WERROR}>:-Werror>)
endif()
