# GoogleTest and GoogleMock, compiled from the sources Debian ships: the cross builds' test
# programs get them built for their target.
function(pq207_googletest_from_source)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  # Its own CMake names the targets GTest::gtest, GTest::gmock and GTest::gtest_main too.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
