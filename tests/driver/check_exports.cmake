# Fails unless `nm -D --defined-only LIBRARY` lists exactly the sixteen entry points.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected SvrCollectDevData SvrDevIOCtrl SvrDoHelp SvrEditCustomProperty SvrEditProperties
  SvrEditProperty SvrEnumPropertyValue SvrExitDevRun SvrGetChannel SvrGetDevInfo SvrGetProperty
  SvrInitDevRun SvrInitDevSet SvrSetProperty SvrSetRunIDispatch SvrSetSetIDispatch)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}:\n  ${found}\nexpected:\n  ${expected}")
endif()
