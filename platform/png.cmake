# PNG files, read and written through the header-only stb codec. Its headers are plain C
# source, so a cross build takes them from the build machine too; the folder itself goes on the
# include path, never its parent, which would put the host's C library before the target's.
find_path(STB_INCLUDE_DIR stb_image.h
  PATH_SUFFIXES stb
  HINTS /usr/include
  NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)

# stb's code is compiled once, here, with its headers as system headers: our warnings are not
# its warnings. It is optimised in every build type (unoptimised, a long roll of paper takes a
# minute to encode), and its symbols stay inside the library that links it.
add_library(pq207_stb OBJECT ${CMAKE_CURRENT_LIST_DIR}/stb_codec.cpp)
target_include_directories(pq207_stb SYSTEM PUBLIC ${STB_INCLUDE_DIR})
target_compile_options(pq207_stb PRIVATE -O2)
target_link_libraries(pq207_stb PRIVATE pq207_warnings)
set_target_properties(pq207_stb PROPERTIES CXX_VISIBILITY_PRESET hidden)

target_sources(pq207platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/png_image.cpp)
target_link_libraries(pq207platform PRIVATE pq207_stb)
