# Screen services: the framebuffer (with PNG loading) everywhere, and the system's own screen:
# X11 on POSIX systems, GDI on Windows.
include(${CMAKE_CURRENT_LIST_DIR}/png.cmake)

target_sources(pq207platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dib_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual/framebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual/png_framebuffer.cpp
)
if(WIN32)
  target_sources(pq207platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win32/gdi_screen.cpp)
else()
  find_package(X11 REQUIRED)
  target_sources(pq207platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/x11/x11_screen.cpp)
  target_link_libraries(pq207platform PRIVATE X11::X11)
endif()
