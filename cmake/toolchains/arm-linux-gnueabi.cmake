# 32-bit ARM Linux, little-endian, soft-float EABI, with code for ARMv4 (no Thumb, no unaligned
# access), built by Debian's arm-linux-gnueabi cross compiler. CMAKE_SYSROOT (the preset's
# build/arm/sysroot, made by scripts/arm-sysroot) holds the target's libraries; programs and
# tests run on an emulated ARM926 through scripts/arm-run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

# ARMv4 has no atomic instructions: atomic operations are calls into libatomic, not the
# compiler's inline fallback, which is ARMv5TE code from its static runtime.
set(pq207_arm_flags
    "-march=armv4 -marm -mno-unaligned-access -mfloat-abi=soft -fno-inline-atomics")
set(CMAKE_C_FLAGS_INIT "${pq207_arm_flags}")
set(CMAKE_CXX_FLAGS_INIT "${pq207_arm_flags}")
set(CMAKE_C_STANDARD_LIBRARIES_INIT -latomic)
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT -latomic)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

get_filename_component(_pq207_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_pq207_root}/scripts/arm-run")
# What the ARM build adds to the project once its compilers are known (cmake/arm.cmake).
set(CMAKE_PROJECT_PQ207_INCLUDE "${_pq207_root}/cmake/arm.cmake")
