# PNG files: read through the header-only stb codec, written row by row with zlib's deflate.
# stb's headers are plain C source, so a cross build takes them from the build machine too; the
# folder itself goes on the include path, never its parent, which would put the host's C library
# before the target's.
find_path(STB_INCLUDE_DIR stb_image.h
  PATH_SUFFIXES stb
  HINTS /usr/include
  NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)

# stb's code is compiled once, here, with its headers as system headers: our warnings are not
# its warnings. It is optimised in every build type, and its symbols stay inside the library
# that links it.
add_library(pq207_stb OBJECT ${CMAKE_CURRENT_LIST_DIR}/stb_codec.cpp)
target_include_directories(pq207_stb SYSTEM PUBLIC ${STB_INCLUDE_DIR})
target_compile_options(pq207_stb PRIVATE -O2)
target_link_libraries(pq207_stb PRIVATE pq207_warnings)
set_target_properties(pq207_stb PROPERTIES CXX_VISIBILITY_PRESET hidden)

# The Windows libraries are self-contained: zlib is linked in, not a DLL beside them.
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

target_sources(pq207platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/png_image.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/png_row_writer.cpp)
target_link_libraries(pq207platform PRIVATE pq207_stb ZLIB::ZLIB)
