# What a Windows user unpacks and runs: the program with the Qt DLLs and plugins it loads, the mingw
# runtime DLLs, Credits.txt and velmor-hold.exe (which keeps the tool's console open), all in one folder,
# with README.txt and the licence of each file in licenses/. The stand-in for the tool is not part of it.
# `cpack` (or the target `package`) writes velmor-gui-<version>-windows-x86_64.zip and the installer of the
# same files, velmor-gui-<version>-windows-x86_64-setup.exe.

set(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(licences_dir ${VELMOR_INSTALL_DIR}/licenses)
set(velmor_binaries velmor-gui.exe velmor-hold.exe)

# Notes which folder of licenses/ holds the licence of a file (relative to the program's folder). README.txt
# gives each file one line, with every folder noted for it.
function(velmor_note_licence file licence)
  string(REPLACE "/" "\\" file "${file}")
  get_property(files GLOBAL PROPERTY velmor_licensed_files)
  if(NOT file IN_LIST files)
    set_property(GLOBAL APPEND PROPERTY velmor_licensed_files "${file}")
  endif()
  set_property(GLOBAL APPEND PROPERTY "velmor_licences_of_${file}" "licenses\\${licence}")
endfunction()

# Installs a DLL into the folder (relative to the program's), notes it for stripping and notes its licences.
function(velmor_install_dll path folder licence)
  install(FILES "${path}" DESTINATION ${VELMOR_INSTALL_DIR}/${folder})
  get_filename_component(name "${path}" NAME)
  cmake_path(APPEND folder "${name}" OUTPUT_VARIABLE file)
  cmake_path(NORMAL_PATH file)
  list(APPEND velmor_binaries ${file})
  set(velmor_binaries ${velmor_binaries} PARENT_SCOPE)
  foreach(licence IN ITEMS ${licence} ${ARGN})
    velmor_note_licence("${file}" "${licence}")
  endforeach()
endfunction()

# A text of /usr/share/common-licenses, which Windows lacks, once in licenses/common-licenses/ under its
# name there with .txt, however many copyright files name it. A name that is a link there (GPL, to GPL-3)
# gets a line that names the text it leads to, shipped under that text's own name.
set(common_licences_dir ${licences_dir}/common-licenses)
function(velmor_common_licence text)
  get_filename_component(name ${text} NAME)
  get_property(done GLOBAL PROPERTY velmor_common_licences)
  if(name IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY velmor_common_licences ${name})
  file(REAL_PATH ${text} text_file)
  get_filename_component(text_name ${text_file} NAME)
  if(text_name STREQUAL name)
    install(FILES ${text_file} DESTINATION ${common_licences_dir} RENAME ${name}.txt)
  else()
    set(link ${CMAKE_BINARY_DIR}/windows-package/common-licenses/${name}.txt)
    file(WRITE ${link} "${text} is ${text_name}: its text is ${text_name}.txt in this folder.\r\n")
    install(FILES ${link} DESTINATION ${common_licences_dir})
    velmor_common_licence(${text_file})
  endif()
endfunction()

# The licence of a file that a Debian package gave the build: that package's copyright file, in
# licenses/<package>/, and the texts of /usr/share/common-licenses that it refers to. Sets `folders` to the
# folders of licenses/ that hold them: the package's, and common-licenses where it refers to one.
function(velmor_debian_licence path folders)
  file(REAL_PATH "${path}" real)
  execute_process(COMMAND dpkg-query -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "No Debian package holds ${real}, so its licence is not known")
  endif()
  # "package: path", or "package:arch: path".
  string(REGEX REPLACE "^([^:, ]+).*" "\\1" package "${owner}")
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${package}, which gives ${real}, has no ${copyright}")
  endif()
  get_property(done GLOBAL PROPERTY velmor_debian_licences)
  if(NOT package IN_LIST done)
    set_property(GLOBAL APPEND PROPERTY velmor_debian_licences ${package})
    install(FILES ${copyright} DESTINATION ${licences_dir}/${package} RENAME copyright.txt)
    set(package_folders ${package})
    file(STRINGS ${copyright} lines REGEX "/usr/share/common-licenses/")
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" texts "${lines}")
    list(REMOVE_DUPLICATES texts)
    foreach(text IN LISTS texts)
      if(EXISTS ${text})
        velmor_common_licence(${text})
        set(package_folders ${package} common-licenses)
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY "velmor_licence_folders_of_${package}" ${package_folders})
  endif()
  get_property(package_folders GLOBAL PROPERTY "velmor_licence_folders_of_${package}")
  set(${folders} ${package_folders} PARENT_SCOPE)
endfunction()

# scripts/build-qt-windows writes Qt's licences and notice beside its build.
set(qt_licences "${QT6_INSTALL_PREFIX}/licenses")
if(NOT EXISTS "${qt_licences}/.complete")
  message(FATAL_ERROR "${qt_licences} is missing: build Qt for Windows with scripts/build-qt-windows")
endif()
install(DIRECTORY "${qt_licences}/" DESTINATION ${licences_dir}/Qt PATTERN .complete EXCLUDE)
install(FILES LICENSE DESTINATION ${licences_dir}/velmor-gui RENAME LICENSE.txt)
velmor_note_licence(velmor-gui.exe velmor-gui)
# velmor-hold.exe takes the runtime from its DLLs, as velmor-gui.exe does.
velmor_note_licence(velmor-hold.exe velmor-gui)
velmor_note_licence(Credits.txt velmor-gui)

foreach(module Core Gui Widgets)
  velmor_install_dll("${qt_bin}/Qt6${module}.dll" . Qt)
endforeach()
# Qt looks for its plugins in these folders beside the program.
velmor_install_dll("${qt_plugins}/platforms/qwindows.dll" platforms Qt)
velmor_install_dll("${qt_plugins}/styles/qwindowsvistastyle.dll" styles Qt)
# No image format plugin: the pictures are PNG, which QtGui reads itself.
# Qt's own German texts (the dialogs' buttons); the program finds them in translations/ beside it.
install(FILES "${VELMOR_QT_TRANSLATIONS_DIR}/qtbase_de.qm" DESTINATION ${VELMOR_INSTALL_DIR}/translations)
velmor_debian_licence("${VELMOR_QT_TRANSLATIONS_DIR}/qtbase_de.qm" translations_licences)
foreach(licence IN LISTS translations_licences)
  velmor_note_licence(translations/qtbase_de.qm ${licence})
endforeach()

# The C++ runtime of the compiler that built the program and Qt.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The compiler does not know where ${dll} is")
  endif()
  velmor_debian_licence("${dll_path}" runtime_licences)
  velmor_install_dll("${dll_path}" . ${runtime_licences})
endforeach()

# README.txt's list of each shipped file and the folders of licenses/ that hold its licences. configure_file
# gives CRLF to the template's own lines only, so the list's lines are joined with it here.
get_property(licensed_files GLOBAL PROPERTY velmor_licensed_files)
set(readme_lines "")
foreach(file IN LISTS licensed_files)
  get_property(licences GLOBAL PROPERTY "velmor_licences_of_${file}")
  list(REMOVE_DUPLICATES licences)
  list(JOIN licences ", " licences)
  list(APPEND readme_lines "  ${file}: ${licences}")
endforeach()
list(JOIN readme_lines "\r\n" VELMOR_ZIP_LICENCES)
# The title's underline as long as the title, whatever the version's length.
file(STRINGS assets/windows-readme.txt.in readme_title LIMIT_COUNT 1)
string(CONFIGURE "${readme_title}" readme_title @ONLY)
string(LENGTH "${readme_title}" readme_title_length)
string(REPEAT "=" ${readme_title_length} VELMOR_README_UNDERLINE)
configure_file(assets/windows-readme.txt.in ${CMAKE_BINARY_DIR}/windows-package/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/windows-package/README.txt DESTINATION ${VELMOR_INSTALL_DIR})

# Their symbols are three quarters of their size, and nobody debugs the zip's copies.
install(CODE "
  foreach(binary ${velmor_binaries})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELMOR_INSTALL_DIR}/\${binary}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "velmor-gui-${PROJECT_VERSION}-windows-x86_64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The installer, velmor-gui-<version>-windows-x86_64-setup.exe beside the zip, from cmake/NSIS.template.in.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
set(CPACK_PACKAGE_NAME velmor-gui)
set(CPACK_PACKAGE_VENDOR "the VELMOR GUI authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "VELMOR GUI")
set(CPACK_NSIS_PACKAGE_NAME "VELMOR GUI")
set(CPACK_NSIS_DISPLAY_NAME "VELMOR GUI")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${VELMOR_ASSETS_DIR}/window_icon.ico)
# The installer's own version resource takes four numbers, as the program's does.
string(REPLACE "," "." CPACK_VELMOR_VERSION_4 "${VELMOR_RC_VERSION}")
file(WRITE ${CMAKE_BINARY_DIR}/windows-package/cpack-options.cmake [[
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/windows-package/cpack-options.cmake)
include(CPack)
