# szlg_windows_resources(TARGET DESCRIPTION [ICON FILE]): a Windows program's version
# information (from the project's version, publisher and LICENSE's copyright line), its
# manifest (cmake/windows/program.manifest) and, given one, its icon, as MAINICON.
function(szlg_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" ICON "")
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE szlg_copyright REGEX "^Copyright " LIMIT_COUNT 1)
  set(szlg_program ${target})
  set(szlg_description ${description})
  set(szlg_manifest ${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest)
  set(szlg_icon)
  if(arg_ICON)
    set(szlg_icon "MAINICON ICON \"${arg_ICON}\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS ${szlg_manifest})
endfunction()
