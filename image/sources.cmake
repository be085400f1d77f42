target_sources(velmor_core PRIVATE
  image/disc_header.cpp image/disc_header.h
  image/file_size.cpp image/file_size.h
  image/image_size.h
  image/open_image_command.cpp image/open_image_command.h
)
