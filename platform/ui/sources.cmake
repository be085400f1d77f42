# platform/ui/: the open-file dialog and its name filters, failure reports, the question before a second start on one image, the screens' available
# areas and windows' frames and where a window goes on one (pure arithmetic that both windows use), the system's look (the console font, the scroll bar colour) and twips.
target_sources(velmor_core PRIVATE
  platform/ui/common_dialog.cpp platform/ui/common_dialog.h
  platform/ui/failure_report.cpp platform/ui/failure_report.h
  platform/ui/name_filters.cpp platform/ui/name_filters.h
  platform/ui/screen_area.cpp platform/ui/screen_area.h
  platform/ui/start_question.cpp platform/ui/start_question.h
  platform/ui/system_look.cpp platform/ui/system_look.h
  platform/ui/twips.h
  platform/ui/window_placement.cpp platform/ui/window_placement.h
)
if(WIN32)
  target_sources(velmor_core PRIVATE platform/ui/system_look_win.cpp)
else()
  target_sources(velmor_core PRIVATE platform/ui/system_look_posix.cpp)
endif()
