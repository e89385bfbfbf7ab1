# The symbology library the virtual printer draws bar codes and 2-D codes with (target
# Zint::Zint). Linux links Debian's libzint; the cross builds compile the same version from
# Debian's source package, which scripts/zint-source unpacks into the build folder, so that
# every platform draws the same modules.
if(NOT CMAKE_CROSSCOMPILING)
  find_path(PQ207_ZINT_INCLUDE_DIR zint.h)
  find_library(PQ207_ZINT_LIBRARY zint)
  if(NOT PQ207_ZINT_INCLUDE_DIR OR NOT PQ207_ZINT_LIBRARY)
    message(FATAL_ERROR "libzint is missing: run scripts/install-deps")
  endif()
  add_library(Zint::Zint UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION ${PQ207_ZINT_LIBRARY})
  target_include_directories(Zint::Zint SYSTEM INTERFACE ${PQ207_ZINT_INCLUDE_DIR})
  return()
endif()

set(PQ207_ZINT_SOURCE ${CMAKE_BINARY_DIR}/zint-source CACHE PATH "zint's unpacked source package")
set(zint_backend ${PQ207_ZINT_SOURCE}/backend)
if(NOT EXISTS ${zint_backend}/zint.h)
  message(FATAL_ERROR "zint's source is missing: run scripts/zint-source ${PQ207_ZINT_SOURCE}")
endif()
# The library's version, as its own build writes it into zintconfig.h.
foreach(part MAJOR MINOR RELEASE BUILD)
  file(STRINGS ${PQ207_ZINT_SOURCE}/CMakeLists.txt line REGEX "^set\\(ZINT_VERSION_${part} ")
  string(REGEX REPLACE "^set\\(ZINT_VERSION_${part} ([0-9]+)\\).*" "\\1" ZINT_VERSION_${part}
                       "${line}")
endforeach()
set(zint_generated ${CMAKE_BINARY_DIR}/zint-generated)
configure_file(${zint_backend}/zintconfig.h.in ${zint_generated}/zintconfig.h)
# Every encoder and output of the library but PNG files (the printer writes its own) and the
# version resource of its DLL.
file(GLOB zint_sources CONFIGURE_DEPENDS ${zint_backend}/*.c)
list(FILTER zint_sources EXCLUDE REGEX "/dllversion\\.c$")
add_library(pq207zint STATIC ${zint_sources})
target_include_directories(pq207zint PRIVATE ${zint_generated})
target_include_directories(pq207zint SYSTEM INTERFACE ${zint_backend})
target_compile_definitions(
  pq207zint PUBLIC NO_PNG
  PRIVATE ZINT_VERSION="${ZINT_VERSION_MAJOR}.${ZINT_VERSION_MINOR}.${ZINT_VERSION_RELEASE}.${ZINT_VERSION_BUILD}")
# Not our code: its own warnings stay its own.
target_compile_options(pq207zint PRIVATE -w)
if(NOT WIN32)
  target_link_libraries(pq207zint PRIVATE m)
endif()
add_library(Zint::Zint ALIAS pq207zint)
