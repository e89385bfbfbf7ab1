# Read by CPack once per generator: which components its package holds, and where.
if(CPACK_GENERATOR STREQUAL "DEB")
  # A Debian package depends on Debian's font and carries its licence as its copyright file.
  set(CPACK_COMPONENTS_ALL runtime debian)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  # An archive, in one folder, runs wherever it is unpacked: with its own font and every notice.
  set(CPACK_COMPONENTS_ALL runtime font notices)
endif()
