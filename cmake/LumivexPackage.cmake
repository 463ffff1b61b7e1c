# The Debian package: `cpack -G DEB` in the build folder packs what
# `cmake --install` installs (the program, the desktop entry, the MIME type,
# the icons, the AppStream metadata, the man page, the help page and the
# examples) under /usr. dpkg-shlibdeps (package dpkg-dev) works out the
# libraries the program needs; the desktop, MIME, icon and man databases are
# brought up to date by their own packages' dpkg triggers, so the package
# needs no maintainer scripts.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "lumivex")
set(CPACK_PACKAGE_VENDOR "The Lumivex authors")
set(CPACK_PACKAGE_CONTACT "The Lumivex authors <${LUMIVEX_MAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for two-dimensional geometric optics")
set(CPACK_PACKAGE_DESCRIPTION [[
Lumivex is a desktop workbench for two-dimensional geometric optics, for
physics teachers and students. Lights, glass blocks, prisms, thin lenses
and mirrors are drawn on a black surface; Run traces the ray of every
light through them, with refraction by Snell's law, total internal
reflection, the ideal-lens construction and one-sided mirrors. Every
instrument can be edited numerically, and experiments are kept in
plain-text project files (.lmx). Example experiments are included.]])
set(CPACK_PACKAGE_HOMEPAGE_URL ${LUMIVEX_HOME_PAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories keep the usual 0755 whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# `cpack -G TGZ --config CPackSourceConfig.cmake` packs the sources without the
# build folders and the version control data.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/fuzz/crashes/")

include(CPack)
