# Warnings every target of ours compiles with.
add_library(pq207_warnings INTERFACE)
target_compile_options(pq207_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# COM's interfaces have no virtual destructors by design: their objects end through Release.
# GCC 12 sees null dereferences in MinGW's libstdc++ at -O2 that cannot happen: they stay
# warnings there.
if(WIN32)
  target_compile_options(pq207_warnings INTERFACE -Wno-non-virtual-dtor -Wno-error=null-dereference)
endif()
if(PQ207_WERROR)
  target_compile_options(pq207_warnings INTERFACE -Werror)
endif()
