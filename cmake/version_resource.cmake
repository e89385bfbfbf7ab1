# pq207_version_resource(TARGET FILE_NAME DESCRIPTION): TARGET (a DLL or a program) carries a
# version resource with the project's version, which Windows shows in the file's properties.
# windres compiles it on its own, without the compile options of the C++ sources.
function(pq207_version_resource target file_name description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(resource_file_type VFT_APP)
  else()
    set(resource_file_type VFT_DLL)
  endif()
  set(resource_file_name ${file_name})
  set(resource_description ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.obj)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} --input-format=rc --output-format=coff -i ${rc} -o ${object}
    DEPENDS ${rc}
    COMMENT "Version resource of ${file_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${object})
  set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
endfunction()
