# Screen and file services: the framebuffer (with PNG loading) and X11 screen backends, files.
find_package(PNG REQUIRED)
find_package(X11 REQUIRED)

target_sources(pq207platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dib_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posix/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual/framebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual/png_framebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11/x11_screen.cpp
)
target_link_libraries(pq207platform PRIVATE PNG::PNG X11::X11)
