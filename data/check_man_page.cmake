# Checks the installed man page against the program: every option that
# `lumivex --help` lists is described in it (roff writes a minus as \-), and,
# when groff is there, the page formats without a warning.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lumivex --help failed: ${result}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${usage}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "lumivex --help lists no option:\n${usage}")
endif()

if(MAN_PAGE MATCHES "[.]gz$")
  execute_process(COMMAND ${GZIP} -dc ${MAN_PAGE} OUTPUT_VARIABLE page RESULT_VARIABLE result)
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${MAN_PAGE} OUTPUT_VARIABLE page
    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot read the man page ${MAN_PAGE}")
endif()

foreach(option ${options})
  string(REPLACE "-" "\\-" roff "${option}")
  # Described under OPTIONS: a tagged paragraph whose tag starts with the option.
  string(REGEX REPLACE "([][.*+?^$\\\\])" "\\\\\\1" pattern "${roff}")
  if(NOT page MATCHES "\n[.]TP\n[.]B[I]? ${pattern}[ \n]")
    message(FATAL_ERROR "the man page does not describe ${option}")
  endif()
endforeach()

if(GROFF)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/lumivex.1.check)
  file(WRITE ${plain} "${page}")
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${plain}
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff warns about the man page:\n${warnings}")
  endif()
endif()
