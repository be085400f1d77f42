# The Windows resources of a program file, all from one template: the window icon, the program's manifest,
# and a version resource of the project's version that says what the file is and names it.
# The version resource takes four numbers; those the project version lacks are 0.
string(REPLACE "." ";" rc_version "${PROJECT_VERSION}.0.0.0")
list(SUBLIST rc_version 0 4 rc_version)
list(JOIN rc_version "," VELMOR_RC_VERSION)

function(velmor_windows_resources target description)
  set(VELMOR_RC_DESCRIPTION "${description}")
  set(VELMOR_RC_NAME ${target})
  set(rc ${VELMOR_ASSETS_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/velmor-gui.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${VELMOR_ASSETS_DIR}/window_icon.ico;${PROJECT_SOURCE_DIR}/assets/velmor-gui.exe.manifest")
  add_dependencies(${target} velmor_assets)
endfunction()
