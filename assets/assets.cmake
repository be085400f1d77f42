# The pictures are drawn by a program of our own at build time.
qt_add_executable(draw_assets assets/draw_assets.cpp)
target_link_libraries(draw_assets PRIVATE Qt6::Gui)
set_target_properties(draw_assets PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELMOR_ASSETS_DIR})
set(VELMOR_ICON_SIZES 16 32 48 64 128 256)
set(VELMOR_ASSET_FILES ${VELMOR_ASSETS_DIR}/window_icon.png ${VELMOR_ASSETS_DIR}/window_icon.ico
    ${VELMOR_ASSETS_DIR}/logo.png)
foreach(size IN LISTS VELMOR_ICON_SIZES)
  list(APPEND VELMOR_ASSET_FILES ${VELMOR_ASSETS_DIR}/icon_${size}.png)
endforeach()
# On Windows the drawing program finds Qt's DLLs only through PATH; a cross build runs it through the emulator.
set(VELMOR_DRAW_ENV)
set(VELMOR_DRAW_RUNNER)
if(CMAKE_CROSSCOMPILING)
  set(VELMOR_DRAW_RUNNER ${CMAKE_CROSSCOMPILING_EMULATOR})
elseif(WIN32)
  set(VELMOR_DRAW_ENV --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:Qt6::Core>)
endif()
list(APPEND VELMOR_DRAW_ENV QT_QPA_PLATFORM=offscreen)
add_custom_command(OUTPUT ${VELMOR_ASSET_FILES}
  COMMAND ${CMAKE_COMMAND} -E env ${VELMOR_DRAW_ENV} ${VELMOR_DRAW_RUNNER} $<TARGET_FILE:draw_assets> ${VELMOR_ASSETS_DIR}
  DEPENDS draw_assets
  COMMENT "Drawing the window icon and the logo")
add_custom_target(velmor_assets DEPENDS ${VELMOR_ASSET_FILES})

target_sources(velmor_core PRIVATE assets/assets.cpp assets/assets.h)
# The window icon in every size of the desktop's icons: 16 is the window icon itself.
set(VELMOR_RESOURCE_FILES ${VELMOR_ASSETS_DIR}/window_icon.png ${VELMOR_ASSETS_DIR}/logo.png)
foreach(size IN LISTS VELMOR_ICON_SIZES)
  if(NOT size EQUAL 16)
    list(APPEND VELMOR_RESOURCE_FILES ${VELMOR_ASSETS_DIR}/icon_${size}.png)
  endif()
endforeach()
set_source_files_properties(${VELMOR_RESOURCE_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(velmor_core velmor_assets_qrc PREFIX /assets BASE ${VELMOR_ASSETS_DIR}
  FILES ${VELMOR_RESOURCE_FILES})
add_dependencies(velmor_core velmor_assets)

if(UNIX)
  foreach(size IN LISTS VELMOR_ICON_SIZES)
    install(FILES ${VELMOR_ASSETS_DIR}/icon_${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME velmor-gui.png)
  endforeach()
  install(FILES assets/velmor-gui.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The release is dated as the package's changelog is: SOURCE_DATE_EPOCH, when set, gives the date.
  string(TIMESTAMP VELMOR_RELEASE_DATE "%Y-%m-%d" UTC)
  configure_file(assets/velmor-gui.metainfo.xml ${CMAKE_BINARY_DIR}/metainfo/velmor-gui.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/metainfo/velmor-gui.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # Declares the types of .gcm images and of GCiSO images by content; update-mime-database makes them known
  # once installed.
  install(FILES assets/velmor-gui-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velmor-gui.xml)
endif()
