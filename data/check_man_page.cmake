# Checks the man page as the package installs it against the program: every
# option that `lumivex --help` lists is described in it (roff writes a minus as
# \-), and, when groff is there, the page formats without a warning. The page
# is made by the install step's own script for the prefix /usr, so what is
# checked names the installed locations, wherever the build folder lies.
# Set by the caller: PROGRAM, MAN_IN, WORK, MANDIR, DATADIR, PROJECT_VERSION,
# LUMIVEX_RELEASE_DATE, LUMIVEX_HOME_PAGE, GZIP and GROFF (either may be empty).
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lumivex --help failed: ${result}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${usage}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "lumivex --help lists no option:\n${usage}")
endif()

set(prefix /usr)
file(REMOVE_RECURSE ${WORK})
set(CMAKE_INSTALL_PREFIX ${prefix})
set(LUMIVEX_MAN_IN ${MAN_IN})
set(LUMIVEX_MAN_WORK ${WORK})
# The page goes to the scratch folder; the locations it names stay those of /usr.
set(LUMIVEX_MANDIR ${WORK}/${MANDIR})
set(LUMIVEX_DATADIR ${DATADIR})
set(LUMIVEX_GZIP ${GZIP})
include(${CMAKE_CURRENT_LIST_DIR}/install_man_page.cmake)
set(MAN_PAGE ${WORK}/${MANDIR}/man1/lumivex.1)
if(GZIP)
  string(APPEND MAN_PAGE .gz)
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

# Every form of the command line (each usage line's first word after the
# program's name) has its own synopsis.
string(REGEX MATCH "\n[.]SH SYNOPSIS\n.*\n[.]SH DESCRIPTION" synopsis "${page}")
string(REGEX MATCHALL "lumivex --[a-z][a-z-]*" forms "${usage}")
foreach(form ${forms})
  string(REPLACE "lumivex " "" option "${form}")
  string(REPLACE "-" "\\-" roff "${option}")
  string(REGEX REPLACE "([][.*+?^$\\\\])" "\\\\\\1" pattern "${roff}")
  if(NOT synopsis MATCHES "\n[.]SY lumivex\n[.]B ${pattern}\n")
    message(FATAL_ERROR "the man page's synopsis does not show ${option}")
  endif()
endforeach()

if(GROFF)
  set(plain ${WORK}/lumivex.1.check)
  file(WRITE ${plain} "${page}")
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${plain}
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff warns about the man page:\n${warnings}")
  endif()
endif()
