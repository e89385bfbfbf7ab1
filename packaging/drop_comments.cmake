# Run by CPack after it has installed and stripped a Linux package's files
# (CPACK_PRE_BUILD_SCRIPTS): the compilers' identification strings (.comment) leave every ELF
# file, as they leave Debian's own packages.
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(NOT IS_DIRECTORY "${stage}")
  message(FATAL_ERROR "drop_comments: no staging folder ${stage}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false ${stage}/*)
foreach(file IN LISTS files)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND ${CPACK_PQ207_OBJCOPY} --remove-section=.comment ${file}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "drop_comments: ${file}:\n${errors}")
  endif()
endforeach()
