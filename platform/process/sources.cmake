# platform/process/: starting programs, the child reaper, and the facts about wine and terminals that
# the tool's start needs (the terminal table, wine's drives and path forms, what a Windows file is).
target_sources(velmor_core PRIVATE
  platform/process/program_start.cpp platform/process/program_start.h
  platform/process/terminal_table.cpp platform/process/terminal_table.h
  platform/process/windows_executable.cpp platform/process/windows_executable.h
  platform/process/wine_path.cpp platform/process/wine_path.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/process/program_start_win.cpp)
else()
  target_sources(velmor_core PRIVATE
    platform/process/program_start_posix.cpp
    platform/process/child_reaper_posix.cpp platform/process/child_reaper_posix.h
    platform/process/terminal_failure.cpp platform/process/terminal_failure.h
    platform/process/wine_posix.cpp platform/process/wine_posix.h
    platform/process/wine_drives_posix.cpp platform/process/wine_drives_posix.h
  )
endif()
