# Run by the build (cmake -DPROGRAM=szlg -DOUTPUT=FILE -P ...): writes a COMMANDS section for
# szlg's manual page, in help2man's include form, from what `szlg --help` lists and what each
# `szlg COMMAND --help` says, so that the page describes each command as the program does.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE overview RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
string(REGEX MATCH "\ncommands:\n([^\n]+\n)+" listed "${overview}")
string(REGEX MATCHALL "\n  [a-z]+ " names "${listed}")
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} --help lists no commands")
endif()

set(section "[COMMANDS]\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${name} --help failed")
  endif()
  # Roff: a backslash is written \e, and a line starting with . or ' would be a request.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(REGEX REPLACE "^usage: ([^\n]*)\n\n?" "" body "${help}")
  string(APPEND section ".SS \"${CMAKE_MATCH_1}\"\n.nf\n${body}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${section}")
