# Manual pages written at build time by help2man from the programs' own --help, so that the
# page never says other than the program, compressed as Debian installs them. Skipped, with a
# note, when help2man is missing or the programs cannot run where they are built.
find_program(SZLG_HELP2MAN help2man)
find_program(SZLG_GZIP gzip)
if(CMAKE_CROSSCOMPILING OR WIN32)
  set(SZLG_MAN_PAGES OFF)
elseif(NOT SZLG_HELP2MAN OR NOT SZLG_GZIP)
  message(STATUS "No manual pages: help2man (Debian package help2man) or gzip is missing")
  set(SZLG_MAN_PAGES OFF)
else()
  set(SZLG_MAN_PAGES ON)
endif()

# The copyright line of LICENSE, for every page's COPYRIGHT section and the package's
# copyright file.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SZLG_COPYRIGHT_LINE REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright \\([cC]\\) " "" SZLG_COPYRIGHT "${SZLG_COPYRIGHT_LINE}")

# TARGET's page, section 1, named after it. DESCRIPTION is its one line in NAME; SEE_ALSO the
# pages named at its end; GENERATED_SECTIONS a script run with the program's path as PROGRAM
# and the file to write as OUTPUT, which writes further sections in help2man's include form.
function(szlg_man_page target description)
  if(NOT SZLG_MAN_PAGES)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SEE_ALSO;GENERATED_SECTIONS" "")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/man)
  set(page ${dir}/${target}.1)
  set(include ${dir}/${target}.h2m)
  string(CONCAT sections "[COPYRIGHT]\nCopyright \\(co ${SZLG_COPYRIGHT}.\n.br\n"
    "Licence: ${SZLG_LICENSE} (see LICENSE, installed as /usr/share/doc/${PROJECT_NAME}/copyright).\n"
    "[SEE ALSO]\n${arg_SEE_ALSO}\n")
  file(CONFIGURE OUTPUT ${include} CONTENT "${sections}" @ONLY)
  set(includes --include=${include})
  set(write_sections ${CMAKE_COMMAND} -E true)
  if(arg_GENERATED_SECTIONS)
    set(generated ${dir}/${target}-generated.h2m)
    set(write_sections ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUTPUT=${generated}
      -P ${arg_GENERATED_SECTIONS})
    list(APPEND includes --include=${generated})
  endif()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${write_sections}
    COMMAND ${SZLG_HELP2MAN} --no-info --no-discard-stderr "--version-string=${target} ${PROJECT_VERSION}"
            "--name=${description}" ${includes} --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${SZLG_GZIP} -9nf ${page}
    DEPENDS ${target} ${include} ${arg_GENERATED_SECTIONS}
    COMMENT "Writing the manual page ${target}(1)"
    VERBATIM
  )
  add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
