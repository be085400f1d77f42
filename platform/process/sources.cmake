# platform/process/: starting programs and the child reaper, and the facts about wine and terminals
# that the tool's start is decided on.
target_sources(velmor_core PRIVATE
  platform/process/program_start.h
  platform/process/terminal_facts.h
  platform/process/wine_facts.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/process/program_start_win.cpp
    platform/process/terminal_facts_win.cpp platform/process/wine_facts_win.cpp)
else()
  target_sources(velmor_core PRIVATE
    platform/process/program_start_posix.cpp
    platform/process/error_output_watch_posix.cpp platform/process/error_output_watch_posix.h
    platform/process/child_reaper_posix.cpp platform/process/child_reaper_posix.h
    platform/process/out_of_reach_posix.cpp platform/process/out_of_reach_posix.h
    platform/process/relay_posix.cpp platform/process/relay_posix.h
    platform/process/relay_start_posix.cpp platform/process/relay_start_posix.h
    platform/process/terminal_facts_posix.cpp
    platform/process/wine_facts_posix.cpp
  )
endif()
