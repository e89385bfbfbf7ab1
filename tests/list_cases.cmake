# Run after a test program is built: writes CTEST_FILE with one CTest test per GoogleTest case of
# PROGRAM, named as GoogleTest names it (PREFIX, then instantiation/Suite.Test/case), so that a
# CTest name is also the case's --gtest_filter. The cases' name generators make the names say
# what each case is; GoogleTest's "# GetParam() = ..." and "# TypeParam = ..." notes are left out.
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$")
    set(case "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${PREFIX}${case}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${case}]==]"
      " --gtest_also_run_disabled_tests)\n"
      "set_tests_properties([==[${PREFIX}${case}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] ENVIRONMENT [==[${ENVIRONMENT}]==]"
      " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
    # GoogleTest's own rule for a disabled case; CTest then reports it as such.
    if(case MATCHES "(^|[./])DISABLED_")
      string(APPEND script "set_tests_properties([==[${PREFIX}${case}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
  elseif(NOT line STREQUAL "" AND NOT line MATCHES "^Running main\\(\\) from ")
    # A name CTest could not carry would otherwise drop its case without a word.
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: unexpected line \"${line}\"")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
