# Warnings every target of ours compiles with.
add_library(pq207_warnings INTERFACE)
target_compile_options(pq207_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(PQ207_WERROR)
  target_compile_options(pq207_warnings INTERFACE -Werror)
endif()
