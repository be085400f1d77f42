target_sources(velmor_core PRIVATE
  shell/announcement.cpp shell/announcement.h
  shell/command_button.cpp shell/command_button.h
  shell/desktop_handover.cpp shell/desktop_handover.h
  shell/desktop_session.cpp shell/desktop_session.h
  shell/elided_label.cpp shell/elided_label.h
  shell/elided_label_accessible.cpp shell/elided_label_accessible.h
  shell/group_frame.cpp shell/group_frame.h
  shell/image_summary.cpp shell/image_summary.h
  shell/main_window.cpp shell/main_window.h
  shell/picture_box.cpp shell/picture_box.h
  shell/qt_options.cpp shell/qt_options.h
)
