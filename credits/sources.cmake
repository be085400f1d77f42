target_sources(velmor_core PRIVATE
  credits/box_arms.cpp credits/box_arms.h
  credits/box_tile.cpp credits/box_tile.h
  credits/cell_fills.cpp credits/cell_fills.h
  credits/credits_box.cpp credits/credits_box.h
  credits/credits_file.cpp credits/credits_file.h
  credits/credits_layout.cpp credits/credits_layout.h
  credits/credits_text.cpp credits/credits_text.h
  credits/credits_window.cpp credits/credits_window.h
)

# The program reads Credits.txt from its own folder, so it is copied there and installed beside it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/Credits.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/credits/Credits.txt
          ${CMAKE_BINARY_DIR}/bin/Credits.txt
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/credits/Credits.txt
  COMMENT "Copying Credits.txt beside the program")
add_custom_target(velmor_credits_file ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/Credits.txt)
add_dependencies(velmor_core velmor_credits_file)
install(FILES credits/Credits.txt DESTINATION ${VELMOR_INSTALL_DIR})
