# What a Windows user unpacks and runs: the program with the Qt DLLs and plugins it loads, the mingw
# runtime DLLs and Credits.txt, all in one folder. The stand-in for the tool is not part of it.
# `cpack` (or the target `package`) writes velmor-gui-<version>-windows-x86_64.zip.

set(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
install(FILES "${qt_bin}/Qt6Core.dll" "${qt_bin}/Qt6Gui.dll" "${qt_bin}/Qt6Widgets.dll"
        DESTINATION ${VELMOR_INSTALL_DIR})
# Qt looks for its plugins in these folders beside the program.
install(FILES "${qt_plugins}/platforms/qwindows.dll" DESTINATION ${VELMOR_INSTALL_DIR}/platforms)
install(FILES "${qt_plugins}/styles/qwindowsvistastyle.dll" DESTINATION ${VELMOR_INSTALL_DIR}/styles)
install(FILES "${qt_plugins}/imageformats/qjpeg.dll" DESTINATION ${VELMOR_INSTALL_DIR}/imageformats)

# The C++ runtime of the compiler that built the program and Qt.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The compiler does not know where ${dll} is")
  endif()
  install(FILES "${dll_path}" DESTINATION ${VELMOR_INSTALL_DIR})
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "velmor-gui-${PROJECT_VERSION}-windows-x86_64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
