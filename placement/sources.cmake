# placement/: where a window goes on a screen, as pure arithmetic that both windows use.
target_sources(velmor_core PRIVATE
  placement/window_placement.cpp placement/window_placement.h
)
