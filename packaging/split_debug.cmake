# Run by CPack after it has installed the Windows package's files (CPACK_PRE_BUILD_SCRIPTS):
# each of our binaries keeps its debug symbols in NAME.debug, collected into the -debug.zip
# beside the package, and is stripped with a link to them; the runtime DLLs are only stripped.
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(NOT IS_DIRECTORY "${stage}")
  message(FATAL_ERROR "split_debug: no staging folder ${stage}")
endif()
set(debug_root ${CPACK_TOPLEVEL_DIRECTORY}/debug)
set(debug_dir ${debug_root}/${CPACK_PACKAGE_FILE_NAME}-debug)
file(REMOVE_RECURSE ${debug_root})
file(MAKE_DIRECTORY ${debug_dir})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "split_debug: ${ARGN} failed:\n${errors}")
  endif()
endfunction()

file(GLOB_RECURSE binaries LIST_DIRECTORIES false ${stage}/*.exe ${stage}/*.dll)
foreach(binary IN LISTS binaries)
  get_filename_component(name ${binary} NAME)
  if(name MATCHES "^(libstdc\\+\\+-6|libgcc_s_dw2-1|libwinpthread-1)\\.dll$")
    run(${CPACK_PQ207_STRIP} --strip-unneeded ${binary})
    continue()
  endif()
  get_filename_component(folder ${binary} DIRECTORY)
  set(symbols ${folder}/${name}.debug)
  run(${CPACK_PQ207_OBJCOPY} --only-keep-debug ${binary} ${symbols})
  run(${CPACK_PQ207_STRIP} --strip-all ${binary})
  # The link holds the symbol file's name and checksum; a debugger looks for it beside the binary.
  run(${CPACK_PQ207_OBJCOPY} --add-gnu-debuglink=${symbols} ${binary})
  file(RENAME ${symbols} ${debug_dir}/${name}.debug)
endforeach()

file(MAKE_DIRECTORY ${CPACK_PACKAGE_DIRECTORY})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf
                        ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}-debug.zip --format=zip
                        ${CPACK_PACKAGE_FILE_NAME}-debug
                WORKING_DIRECTORY ${debug_root} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "split_debug: cannot write the -debug.zip")
endif()
