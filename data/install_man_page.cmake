# Run at install time (by `cmake --install` and by cpack): fills the man page
# in for the prefix being installed to, so that its FILES section names the
# data folder the program really uses (/usr/share/lumivex in the package,
# wherever --prefix points otherwise), compresses it the way Debian keeps man
# pages when gzip is there, and installs it.
# Set by the caller: LUMIVEX_MAN_IN, LUMIVEX_MAN_WORK, LUMIVEX_MANDIR,
# LUMIVEX_DATADIR, LUMIVEX_GZIP (may be empty), PROJECT_VERSION,
# LUMIVEX_RELEASE_DATE, LUMIVEX_HOME_PAGE.
set(CMAKE_INSTALL_FULL_DATADIR ${LUMIVEX_DATADIR})
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_FULL_DATADIR}")
  set(CMAKE_INSTALL_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_FULL_DATADIR}")
endif()
set(mandir ${LUMIVEX_MANDIR})
if(NOT IS_ABSOLUTE "${mandir}")
  set(mandir "${CMAKE_INSTALL_PREFIX}/${mandir}")
endif()

set(page ${LUMIVEX_MAN_WORK}/lumivex.1)
configure_file(${LUMIVEX_MAN_IN} ${page} @ONLY)
if(LUMIVEX_GZIP)
  # -n leaves the name and time out of the header, so equal pages give equal files.
  execute_process(COMMAND ${LUMIVEX_GZIP} -9 -n -c ${page}
    OUTPUT_FILE ${page}.gz RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on the man page: ${result}")
  endif()
  set(page ${page}.gz)
endif()
file(INSTALL ${page} DESTINATION ${mandir}/man1 PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
  WORLD_READ)
