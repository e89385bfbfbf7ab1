cmake_minimum_required(VERSION 3.25)
# Fails unless LIBRARY is ARMv4 code: its build attributes (READELF -A) name ARMv4 as its
# architecture, and its disassembly (OBJDUMP -d) holds none of the instructions ARMv4 lacks,
# which code without attributes, such as the linker's own stubs, could still bring in.
execute_process(COMMAND ${READELF} -A ${LIBRARY} OUTPUT_VARIABLE attributes RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
if(NOT attributes MATCHES "Tag_CPU_arch: ([^\n]+)")
  message(FATAL_ERROR "${LIBRARY} names no architecture:\n${attributes}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "v4")
  message(FATAL_ERROR "${LIBRARY} is ${CMAKE_MATCH_1} code, not v4")
endif()

execute_process(COMMAND ${OBJDUMP} -d ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
# Interworking branches (BX, BLX), CLZ, doubleword loads and stores, PLD; any condition.
string(REGEX MATCHALL "[^\n]*\t(bx|blx|clz|ldrd|strd|pld)[a-z]*\t[^\n]*" beyond_v4 "${listing}")
if(beyond_v4)
  list(LENGTH beyond_v4 count)
  list(GET beyond_v4 0 first)
  message(FATAL_ERROR "${LIBRARY} has ${count} instructions ARMv4 lacks, such as\n${first}")
endif()
