# Packages (CPack), made by scripts/package: a Debian package and a .tar.gz on Linux, a .zip
# and its -debug.zip on Windows, a .tar.gz for 32-bit ARM. The version is the project's.
set(PQ207_MAINTAINER "the PQ207 developers <pq207@example.org>")

# pq207_gzip(FILE): FILE.gz beside it, as Debian wants a changelog and manual pages (-n: no name
# or time in it, so that the same text gives the same bytes).
function(pq207_gzip file)
  execute_process(COMMAND gzip -9nc ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endfunction()

if(WIN32)
  set(pq207_package_system windows-x86)
  set(CPACK_GENERATOR ZIP)
elseif(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  set(pq207_package_system linux-armel)
  set(CPACK_GENERATOR TGZ)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" pq207_package_system)
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME pq207)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the PQ207 developers")
set(CPACK_PACKAGE_CONTACT ${PQ207_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "serial micro printer driver for operator-panel software")
# Debian shows the description as it is: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "PQ207 is a printer driver that operator-panel (HMI) software loads as a
shared library to drive a serial micro printer. This package holds the
driver in its two builds (code page 936 and UTF-16 texts), the pq207-host
command-line host, which loads a driver as the panel software does and runs
its commands, and a virtual micro printer that draws what would come out on
paper.")
set(CPACK_PACKAGE_FILE_NAME pq207-${PROJECT_VERSION}-${pq207_package_system})
set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
# One package per generator from the components it takes (packaging/cpack_components.cmake).
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_components.cmake)

if(WIN32)
  # Stripped binaries in the package, their debug symbols in a -debug.zip beside it.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/split_debug.cmake)
  set(CPACK_PQ207_OBJCOPY ${CMAKE_OBJCOPY})
  set(CPACK_PQ207_STRIP ${CMAKE_STRIP})
  set(PQ207_HOST_MIN_WINDOWS "Windows Vista")
  configure_file(packaging/README-windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION . COMPONENT runtime)
else()
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/drop_comments.cmake)
  set(CPACK_PQ207_OBJCOPY ${CMAKE_OBJCOPY})
  configure_file(packaging/pq207-host.1.in pq207-host.1 @ONLY)
  pq207_gzip(${CMAKE_CURRENT_BINARY_DIR}/pq207-host.1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pq207-host.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()
if(pq207_package_system STREQUAL "linux-armel")
  configure_file(packaging/NOTE-armel.txt.in NOTE.txt @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTE.txt DESTINATION . COMPONENT notices)
endif()

if(CPACK_GENERATOR MATCHES DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PQ207_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The host draws characters with Debian's font rather than a copy of its own.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS unifont)
  configure_file(packaging/changelog.in changelog @ONLY)
  pq207_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog)
  install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
          DESTINATION ${PQ207_INSTALL_DOCDIR} COMPONENT debian)
endif()

include(CPack)
