# Installs the build into a scratch prefix and checks that every file the
# desktop needs is where it belongs. When update-mime-database is available,
# the MIME package is compiled too, which rejects a malformed package and
# shows that the magic line made it into the database.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  ${BINDIR}/lumivex
  ${DATADIR}/applications/lumivex.desktop
  ${DATADIR}/mime/packages/lumivex.xml
  ${DATADIR}/icons/hicolor/scalable/apps/lumivex.svg
  ${DATADIR}/lumivex/help.htm
  ${DATADIR}/metainfo/${METAINFO}
  ${MAN_PAGE})
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size ${sizes})
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/lumivex.png)
endforeach()
string(REPLACE "," ";" examples "${EXAMPLES}")
foreach(example ${examples})
  get_filename_component(name ${example} NAME)
  list(APPEND expected ${DATADIR}/lumivex/examples/${name})
endforeach()

foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ ${PREFIX}/${DATADIR}/applications/lumivex.desktop desktop)
foreach(line "Exec=lumivex %f" "Icon=lumivex" "MimeType=application/x-lumivex-project;")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()

# The man page is filled in at install time with the data folder of this prefix.
if(MAN_PAGE MATCHES "[.]gz$")
  execute_process(COMMAND ${GZIP} -dc ${PREFIX}/${MAN_PAGE} OUTPUT_VARIABLE man
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed man page does not decompress: ${result}")
  endif()
else()
  file(READ ${PREFIX}/${MAN_PAGE} man)
endif()
string(FIND "${man}" "${PREFIX}/${DATADIR}/lumivex/help.htm" at)
if(at LESS 0)
  message(FATAL_ERROR "the man page does not name the installed help page")
endif()

if(UPDATE_MIME_DATABASE)
  execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${PREFIX}/${DATADIR}/mime
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR errors MATCHES "[Ee]rror")
    message(FATAL_ERROR "update-mime-database rejected the package: ${errors}")
  endif()
  set(type ${PREFIX}/${DATADIR}/mime/application/x-lumivex-project.xml)
  if(NOT EXISTS ${type})
    message(FATAL_ERROR "the MIME type was not registered")
  endif()
  file(READ ${PREFIX}/${DATADIR}/mime/globs2 globs)
  string(FIND "${globs}" "application/x-lumivex-project:*.lmx" at)
  if(at LESS 0)
    message(FATAL_ERROR "the *.lmx pattern was not registered")
  endif()
  file(READ ${PREFIX}/${DATADIR}/mime/magic magic HEX)
  string(HEX "Lumivex V1.0 Quorvel" line)
  string(TOLOWER "${line}" line)
  string(FIND "${magic}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the magic line is not in the MIME database")
  endif()
endif()
