# What a user gets: the command-line host, both drivers, the platform and host libraries, the
# font, the docs and the example project (cmake/install_layout.cmake places them). Components:
#   runtime  the programs, libraries, docs and example project;
#   font     the virtual printer's own copy of the font, with its licence;
#   notices  LICENSE and the third-party notices for archives (a Debian package has its copyright
#            file instead, component debian: cmake/packaging.cmake).

# Relative search paths only: the host finds its libraries, and they each other, from where
# they lie.
set_target_properties(pq207-host PROPERTIES INSTALL_RPATH "$ORIGIN/${PQ207_BIN_TO_LIB}")
set(pq207_installed_libraries pq207platform pq207host pq207 pq207e)
set_target_properties(${pq207_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS pq207-host RUNTIME DESTINATION ${PQ207_INSTALL_BINDIR} COMPONENT runtime)
# The import libraries of the Windows DLLs are for linking against them, which no user does.
install(TARGETS ${pq207_installed_libraries}
        LIBRARY DESTINATION ${PQ207_INSTALL_LIBDIR} COMPONENT runtime
        RUNTIME DESTINATION ${PQ207_INSTALL_LIBDIR} COMPONENT runtime
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT devel EXCLUDE_FROM_ALL)

if(WIN32)
  # The drivers a panel host loads, self-contained, and the C++ runtime that the host, its
  # platform library and the drivers beside them share (one runtime, so that exceptions and
  # memory cross between them).
  install(TARGETS pq207_dll pq207e_dll
          RUNTIME DESTINATION ${PQ207_INSTALL_BINDIR} COMPONENT runtime
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT devel EXCLUDE_FROM_ALL)
  foreach(dll IN LISTS PQ207_RUNTIME_DLLS)
    install(FILES ${CMAKE_BINARY_DIR}/bin/${dll} DESTINATION ${PQ207_INSTALL_BINDIR}
            COMPONENT runtime)
  endforeach()
endif()

install(FILES examples/demo.json examples/receipt.txt ${PQ207_EXAMPLE_PANEL}
        DESTINATION ${PQ207_INSTALL_EXAMPLEDIR} COMPONENT runtime)
install(FILES README.md THIRD-PARTY.md DESTINATION ${PQ207_INSTALL_DOCDIR} COMPONENT runtime)
# Every document with the pictures it shows.
file(GLOB pq207_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${pq207_docs} DESTINATION ${PQ207_INSTALL_DOCDIR}/docs COMPONENT runtime)

install(FILES ${PQ207_SYSTEM_FONT} DESTINATION ${PQ207_INSTALL_FONTDIR} COMPONENT font)
install(FILES /usr/share/doc/unifont/copyright DESTINATION ${PQ207_INSTALL_LICENSEDIR}
        RENAME unifont-copyright.txt COMPONENT font)
install(FILES /usr/share/common-licenses/GPL-2 DESTINATION ${PQ207_INSTALL_LICENSEDIR}
        RENAME GPL-2.txt COMPONENT font)
install(FILES LICENSE DESTINATION ${PQ207_INSTALL_DOCDIR} COMPONENT notices)
# The notices of the parts of others compiled into the binaries or shipped beside them, as
# Debian's copyright files of the packages they are built from state them (package:name).
set(pq207_notices libcli11-dev:CLI11 nlohmann-json3-dev:nlohmann-json libstb-dev:stb)
if(WIN32)
  list(APPEND pq207_notices libz-mingw-w64-dev:zlib gcc-mingw-w64-base:gcc-runtime
       mingw-w64-common:mingw-w64-runtime)
endif()
foreach(notice IN LISTS pq207_notices)
  string(REPLACE ":" ";" notice ${notice})
  list(GET notice 0 package)
  list(GET notice 1 name)
  install(FILES /usr/share/doc/${package}/copyright DESTINATION ${PQ207_INSTALL_LICENSEDIR}
          RENAME ${name}-copyright.txt COMPONENT notices)
endforeach()
# The symbology library is compiled in where the build compiles it from Debian's source package
# (cmake/zint.cmake); elsewhere it is the system's.
if(CMAKE_CROSSCOMPILING)
  install(FILES ${PQ207_ZINT_SOURCE}/debian/copyright DESTINATION ${PQ207_INSTALL_LICENSEDIR}
          RENAME zint-copyright.txt COMPONENT notices)
endif()
