# The driver is built twice from the same sources: narrow texts in code page 936 (pq207)
# and UTF-16 texts with the Windows CE build's behaviour (pq207e). Each room of the driver
# registers its sources with pq207_driver_sources(); driver/ then makes, per flavour, a
# static core (hidden symbols, used by the unit tests) and the shared library.
function(pq207_driver_sources)
  foreach(src IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY PQ207_DRIVER_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
endfunction()

# Compile definitions of each flavour; PQ207_WIDE picks the UTF-16 text type.
set(PQ207_FLAVOURS pq207 pq207e)
set(PQ207_FLAVOUR_DEFS_pq207 "")
set(PQ207_FLAVOUR_DEFS_pq207e PQ207_WIDE=1)
