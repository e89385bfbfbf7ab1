# 32-bit ARM (cmake/toolchains/arm-linux-gnueabi.cmake), once project() knows the compilers.

# The compiler's start files and static runtime are ARMv5TE code, and so would be every shared
# library linked with them: shared libraries link ARMv4 replacements (cmake/armv4_runtime.c)
# instead, compiled here with the target's flags.
set(pq207_armv4_runtime_source ${CMAKE_CURRENT_LIST_DIR}/armv4_runtime.c)
set(pq207_armv4_runtime ${CMAKE_BINARY_DIR}/armv4_runtime.o)
separate_arguments(pq207_arm_c_flags UNIX_COMMAND "${CMAKE_C_FLAGS}")
execute_process(
  COMMAND ${CMAKE_C_COMPILER} ${pq207_arm_c_flags} -O2 -fPIC -Wall -Wextra -Werror
          -c ${pq207_armv4_runtime_source} -o ${pq207_armv4_runtime}
  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "cannot compile ${pq207_armv4_runtime_source}:\n${errors}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pq207_armv4_runtime_source})
add_link_options(
  "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-nostartfiles;${pq207_armv4_runtime}>")

# GCC 12 sees null dereferences in the ARM libstdc++ at -O2 that cannot happen (as in MinGW's):
# they stay warnings here.
add_compile_options(-Wno-error=null-dereference)
# GCC notes wherever passing a structure changed in GCC 7.1: that matters only when linking with
# code from older compilers, which this build never does, and each note is a page long.
add_compile_options(-Wno-psabi)

# Under the emulator it is building, not running, that takes long: the programs (the tests, the
# command-line host, the examples) and GoogleTest are compiled unoptimised. The libraries keep
# the build type's, the virtual printer among them, where the tests spend their time.
add_compile_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-O0>")
# GoogleTest's headers, compiled once (tests/CMakeLists.txt).
set(PQ207_TEST_COMPILE_OPTIONS -O0)
set(PQ207_TEST_PRECOMPILED_HEADERS ON)
