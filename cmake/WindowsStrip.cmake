# Run by CPack on the staged folder before it is packed: strips every program and library.
file(GLOB_RECURSE binaries ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll)
foreach(binary ${binaries})
  execute_process(COMMAND ${CPACK_STRIP_COMMAND} --strip-unneeded ${binary} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${binary}")
  endif()
endforeach()
