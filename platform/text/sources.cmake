# platform/text/: the OEM (DOS) code page's glyphs, text in an ANSI code page, and the system's own words
# for an error.
target_sources(velmor_core PRIVATE
  platform/text/ansi_text.h
  platform/text/oem_code_page.cpp platform/text/oem_code_page.h
  platform/text/system_error.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/text/ansi_text_win.cpp platform/text/oem_code_page_win.cpp
    platform/text/system_error_win.cpp)
else()
  target_sources(velmor_core PRIVATE platform/text/ansi_text_posix.cpp platform/text/oem_code_page_posix.cpp
    platform/text/system_error_posix.cpp)
endif()
