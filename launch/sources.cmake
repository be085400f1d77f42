target_sources(velmor_core PRIVATE
  launch/launch_tool.cpp launch/launch_tool.h
  launch/tool_command.cpp launch/tool_command.h
)
