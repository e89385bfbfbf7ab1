# Where an installed or unpacked tree keeps each part, relative to its root. Every binary finds
# the others through paths relative to itself ($ORIGIN), so the tree runs wherever it lies.
# An empty entry (left by an earlier include of GNUInstallDirs) means the default, which is ours.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR share/doc/pq207 CACHE PATH "documentation" FORCE)
endif()
include(GNUInstallDirs)
if(WIN32)
  # One folder: Windows finds a program's DLLs beside it, and the font lies beside the program.
  set(PQ207_INSTALL_BINDIR .)
  set(PQ207_INSTALL_LIBDIR .)
  set(PQ207_INSTALL_FONTDIR .)
  set(PQ207_INSTALL_DOCDIR .)
  set(PQ207_INSTALL_EXAMPLEDIR examples)
  set(PQ207_INSTALL_LICENSEDIR licenses)
else()
  set(PQ207_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  # Private libraries: the drivers lie beside the platform library, where the host looks for them.
  set(PQ207_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/pq207)
  set(PQ207_INSTALL_FONTDIR ${CMAKE_INSTALL_DATADIR}/pq207)
  set(PQ207_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(PQ207_INSTALL_EXAMPLEDIR ${CMAKE_INSTALL_DOCDIR}/examples)
  set(PQ207_INSTALL_LICENSEDIR ${CMAKE_INSTALL_DOCDIR}/licenses)
endif()

# pq207_relative_path(OUT FROM TO): the path from one folder of the tree to another.
function(pq207_relative_path out from to)
  file(RELATIVE_PATH path /root/${from} /root/${to})
  if(path STREQUAL "")
    set(path .)
  endif()
  set(${out} ${path} PARENT_SCOPE)
endfunction()

pq207_relative_path(PQ207_BIN_TO_LIB ${PQ207_INSTALL_BINDIR} ${PQ207_INSTALL_LIBDIR})
pq207_relative_path(PQ207_BIN_TO_FONT ${PQ207_INSTALL_BINDIR} ${PQ207_INSTALL_FONTDIR})
# The font the virtual printer takes first: the tree's own copy of Debian's unifont.
set(PQ207_FONT_FILE unifont.hex)
set(PQ207_SYSTEM_FONT /usr/share/unifont/unifont.hex)
