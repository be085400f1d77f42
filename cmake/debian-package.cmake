# The Debian package: `cpack -G DEB` in the build folder writes velmor-gui_<version>_<arch>.deb, which
# installs what `cmake --install` does, under /usr, and the files Debian wants of every package. The
# stand-in for the tool is not part of it.

set(VELMOR_DEB_MAINTAINER "the VELMOR GUI authors <maintainers@users.noreply.c-seed-79a12b6d.example>")

# Files of the package alone, in a component that `cmake --install` leaves out.
set(deb_dir ${CMAKE_BINARY_DIR}/debian-package)
# Debian's machine-readable copyright file, its licence text taken from LICENSE: a paragraph's lines
# are indented by one blank, and an empty line is a lone dot.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(CONFIGURE OUTPUT ${deb_dir}/copyright @ONLY CONTENT "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: velmor-gui
Upstream-Contact: @VELMOR_DEB_MAINTAINER@

Files: *
Copyright: 2026 the VELMOR GUI authors
License: Expat
 @licence@
")
# Debian's changelog of a native package; SOURCE_DATE_EPOCH, when set, gives the date.
string(TIMESTAMP deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT ${deb_dir}/changelog @ONLY CONTENT "velmor-gui (@PROJECT_VERSION@) unstable; urgency=medium

  * Version @PROJECT_VERSION@.

 -- @VELMOR_DEB_MAINTAINER@  @deb_date@
")
# The program reads Credits.txt from its own folder, so it cannot be in /usr/share/doc.
file(CONFIGURE OUTPUT ${deb_dir}/lintian-overrides @ONLY CONTENT
     "velmor-gui: package-contains-documentation-outside-usr-share-doc [usr/lib/velmor-gui/Credits.txt]
")
add_custom_command(OUTPUT ${deb_dir}/changelog.gz
  COMMAND ${VELMOR_GZIP} -9 -n -f -k ${deb_dir}/changelog
  DEPENDS ${deb_dir}/changelog VERBATIM)
add_custom_target(velmor_deb_changelog ALL DEPENDS ${deb_dir}/changelog.gz)
install(FILES ${deb_dir}/copyright ${deb_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmor-gui
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${deb_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmor-gui
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor-gui)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything `cmake --install` gives, and the package's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};velmor-gui;ALL;/" "${CMAKE_BINARY_DIR};velmor-gui;debian;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMOR_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool is a Windows program, run through wine inside a terminal window; Qt's own dialogs speak
# German with Debian's translations of Qt; under Wayland, Qt without its Wayland plugin aborts at start;
# a Japanese disc's title needs a Japanese font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine | wine64, x-terminal-emulator, qt6-translations-l10n, qt6-wayland, fonts-noto-cjk | fonts-vlgothic")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front-end window for the velmor13f.exe disc image tool")
# Debian shows the lines as they stand.
set(CPACK_PACKAGE_DESCRIPTION "A small window that starts the command-line tool velmor13f.exe on a GCM
or GCiSO disc image, with the options [ T ] and [ S ] and a choice of a 3 GB
or a 1,4 GB image. The Windows tool runs through wine, in a terminal window
that stays open until it has been read.

The tool itself is not part of this package: put velmor13f.exe into
/usr/lib/velmor-gui/ (as root) or, for one user, into
~/.local/share/velmor-gui/, where the program looks for it when its own folder
has none.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
