# x86 Windows (the MinGW-w64 cross build): system settings, the header-only libraries the build
# machine has, and the C++ runtime beside the test programs.

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX
                        # C99 printf and scanf everywhere, as on the other systems.
                        __USE_MINGW_ANSI_STDIO=1
                        # The shipped drivers run on Windows XP SP3 and later: what they are
                        # made of (targets with PQ207_WINDOWS_XP) sees no newer function, so a
                        # call that XP lacks does not compile. The host may use Windows 7's.
                        _WIN32_WINNT=$<IF:$<BOOL:$<TARGET_PROPERTY:PQ207_WINDOWS_XP>>,0x0501,0x0601>)
# Each function and object in its own section, so that a library links only those it calls.
add_compile_options(-ffunction-sections -fdata-sections)
# Doubles in SSE2 registers: the same bits as the other builds, whatever x87 precision the
# host process has set.
add_compile_options(-msse2 -mfpmath=sse)

include(${CMAKE_CURRENT_LIST_DIR}/version_resource.cmake)

# Header-only libraries from the build machine. Each library's own folder is linked into one of
# ours, which goes on the include path: never /usr/include itself, which would put the build
# machine's C library before the target's.
set(PQ207_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PQ207_HOST_HEADERS})
foreach(folder nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps windows")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${PQ207_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PQ207_HOST_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${PQ207_HOST_HEADERS})

# The C++ runtime of the test programs, the host and the platform library, beside them.
set(PQ207_RUNTIME_DLLS libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
foreach(dll IN LISTS PQ207_RUNTIME_DLLS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "the compiler's runtime has no ${dll}")
  endif()
  file(COPY ${dll_path} DESTINATION ${CMAKE_BINARY_DIR}/bin)
endforeach()

# Building the tests takes longer than running them under Wine: the test programs and
# GoogleTest are compiled without optimisation (tests/CMakeLists.txt); what they test keeps the
# build type's.
set(PQ207_TEST_COMPILE_OPTIONS -O0)
