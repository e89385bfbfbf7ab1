# Screen services: the system's own screen for the driver (X11 on POSIX systems, GDI on
# Windows), and the framebuffer with PNG loading for hosts.
include(${CMAKE_CURRENT_LIST_DIR}/png.cmake)

target_sources(pq207platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dib_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
)
target_sources(pq207platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/virtual/framebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual/png_framebuffer.cpp
)
if(WIN32)
  target_sources(pq207platform_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win32/gdi_screen.cpp)
else()
  find_package(X11 REQUIRED)
  target_sources(pq207platform_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/x11/x11_screen.cpp)
  target_link_libraries(pq207platform_core PRIVATE X11::X11)
endif()
