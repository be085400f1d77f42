# platform/: the one layer that talks to the system, grouped by service, each with its POSIX and
# Windows sides. Here at the top only what every service shares (the failure type) and the program's
# own folder, start and end, and its error output.
target_sources(velmor_core PRIVATE
  platform/failure.h
  platform/end_program.cpp platform/end_program.h
  platform/error_output.h
  platform/program_directory.cpp platform/program_directory.h
  platform/standard_descriptors.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/error_output_win.cpp platform/program_directory_win.cpp
    platform/standard_descriptors_win.cpp)
else()
  target_sources(velmor_core PRIVATE platform/error_output_posix.cpp platform/program_directory_posix.cpp
    platform/standard_descriptors_posix.cpp)
endif()
include(platform/process/sources.cmake)
include(platform/files/sources.cmake)
include(platform/text/sources.cmake)
include(platform/ui/sources.cmake)
