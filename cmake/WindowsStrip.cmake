# Run by CPack on the staged folder before it is packed: strips every program and library. Strip
# stamps a PE file with the time it runs unless told a time: each file keeps the one of its
# build, so that the zip and the installer hold the same bytes.
file(GLOB_RECURSE binaries ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.dll)
foreach(binary ${binaries})
  file(TIMESTAMP ${binary} built "%s" UTC)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${built} ${CPACK_STRIP_COMMAND} --strip-unneeded ${binary}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${binary}")
  endif()
endforeach()
