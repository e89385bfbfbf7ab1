# Read by CPack once per generator: which components its package holds, and where.
if(CPACK_GENERATOR STREQUAL "DEB")
  # A Debian package depends on Debian's font and carries its licence as its copyright file.
  set(CPACK_COMPONENTS_ALL runtime debian)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  # An archive runs wherever it is unpacked: with its own font and every notice.
  set(CPACK_COMPONENTS_ALL runtime font notices)
endif()
