# platform/files/: file queries (the size query's listing and length), regular-file checks, reading a
# file whole, what a file to be started is, file names as the system holds them and their short forms,
# and what tells one file from another.
target_sources(velmor_core PRIVATE
  platform/files/file_identity.h
  platform/files/file_query.h
  platform/files/file_read.h platform/files/file_read_shared.cpp platform/files/file_read_shared.h
  platform/files/native_name.cpp platform/files/native_name.h platform/files/native_name_shared.h
  platform/files/path_owners.h
  platform/files/program_file.h
  platform/files/regular_file.h
  platform/files/short_path.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/files/file_identity_win.cpp platform/files/file_query_win.cpp
    platform/files/file_read_win.cpp platform/files/native_name_win.cpp platform/files/path_owners_win.cpp platform/files/program_file_win.cpp
    platform/files/regular_file_win.cpp platform/files/short_path_win.cpp platform/files/windows_short_path.h)
else()
  target_sources(velmor_core PRIVATE platform/files/entry_facts_posix.h platform/files/file_identity_posix.cpp platform/files/file_query_posix.cpp
    platform/files/file_read_posix.cpp platform/files/native_name_posix.cpp platform/files/path_owners_posix.cpp platform/files/program_file_posix.cpp
    platform/files/regular_file_posix.cpp platform/files/short_path_posix.cpp)
endif()
