# What a Windows user unpacks and runs: the program with the Qt DLLs and plugins it loads, the mingw
# runtime DLLs, Credits.txt and velmor-hold.exe (which keeps the tool's console open), all in one folder.
# The stand-in for the tool is not part of it.
# `cpack` (or the target `package`) writes velmor-gui-<version>-windows-x86_64.zip.

set(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(velmor_binaries velmor-gui.exe velmor-hold.exe)

# Installs a DLL into the folder (relative to the program's) and notes it for stripping.
function(velmor_install_dll path folder)
  install(FILES "${path}" DESTINATION ${VELMOR_INSTALL_DIR}/${folder})
  get_filename_component(name "${path}" NAME)
  list(APPEND velmor_binaries ${folder}/${name})
  set(velmor_binaries ${velmor_binaries} PARENT_SCOPE)
endfunction()

foreach(module Core Gui Widgets)
  velmor_install_dll("${qt_bin}/Qt6${module}.dll" .)
endforeach()
# Qt looks for its plugins in these folders beside the program.
velmor_install_dll("${qt_plugins}/platforms/qwindows.dll" platforms)
velmor_install_dll("${qt_plugins}/styles/qwindowsvistastyle.dll" styles)
# No image format plugin: the pictures are PNG, which QtGui reads itself.
# Qt's own German texts (the dialogs' buttons); the program finds them in translations/ beside it.
install(FILES "${VELMOR_QT_TRANSLATIONS_DIR}/qtbase_de.qm" DESTINATION ${VELMOR_INSTALL_DIR}/translations)

# The C++ runtime of the compiler that built the program and Qt.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The compiler does not know where ${dll} is")
  endif()
  velmor_install_dll("${dll_path}" .)
endforeach()

# Their symbols are three quarters of their size, and nobody debugs the zip's copies.
install(CODE "
  foreach(binary ${velmor_binaries})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELMOR_INSTALL_DIR}/\${binary}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "velmor-gui-${PROJECT_VERSION}-windows-x86_64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
