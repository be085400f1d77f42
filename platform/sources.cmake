target_sources(velmor_core PRIVATE
  platform/common_dialog.cpp platform/common_dialog.h
  platform/end_program.cpp platform/end_program.h
  platform/failure.h
  platform/failure_report.cpp platform/failure_report.h
  platform/file_read.h platform/file_read_shared.cpp platform/file_read_shared.h
  platform/file_query.h
  platform/name_filters.cpp platform/name_filters.h
  platform/oem_code_page.cpp platform/oem_code_page.h
  platform/program_directory.cpp platform/program_directory.h
  platform/program_start.cpp platform/program_start.h
  platform/regular_file.h
  platform/system_error.h
  platform/system_look.cpp platform/system_look.h
  platform/terminal_table.cpp platform/terminal_table.h
  platform/twips.h
  platform/windows_executable.cpp platform/windows_executable.h
  platform/wine_path.cpp platform/wine_path.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/file_query_win.cpp platform/program_start_win.cpp
    platform/file_read_win.cpp platform/oem_code_page_win.cpp platform/system_look_win.cpp
    platform/system_error_win.cpp platform/regular_file_win.cpp)
else()
  target_sources(velmor_core PRIVATE platform/file_query_posix.cpp platform/program_start_posix.cpp
    platform/file_read_posix.cpp platform/oem_code_page_posix.cpp platform/system_look_posix.cpp
    platform/system_error_posix.cpp platform/regular_file_posix.cpp
    platform/child_reaper_posix.cpp platform/child_reaper_posix.h platform/wine_posix.cpp platform/wine_posix.h
    platform/wine_drives_posix.cpp platform/wine_drives_posix.h
    platform/terminal_failure.cpp platform/terminal_failure.h)
endif()
target_sources(velmor_core PRIVATE platform/native_name.cpp platform/native_name.h platform/standard_descriptors.h)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/native_name_win.cpp platform/program_directory_win.cpp
    platform/standard_descriptors_win.cpp)
else()
  target_sources(velmor_core PRIVATE platform/native_name_posix.cpp platform/program_directory_posix.cpp
    platform/standard_descriptors_posix.cpp)
endif()
