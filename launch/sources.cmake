# launch/: the tool's start as a decision: the option tail and argument lists, and the builder that
# takes the system's facts (the tool's kind, wine, the terminal table) to the words to start; then the
# operation that gathers those facts and starts what the builder gives.
target_sources(velmor_core PRIVATE
  launch/ansi_code_page.cpp launch/ansi_code_page.h
  launch/ansi_tool_path.cpp launch/ansi_tool_path.h
  launch/ansi_tool_word.cpp launch/ansi_tool_word.h
  launch/cannot_start.cpp launch/cannot_start.h
  launch/console_command.cpp launch/console_command.h
  launch/console_facts.cpp launch/console_facts.h
  launch/console_title.cpp launch/console_title.h
  launch/launch_tool.cpp launch/launch_tool.h
  launch/other_accounts.cpp launch/other_accounts.h
  launch/running_starts.cpp launch/running_starts.h
  launch/terminal_failure.cpp launch/terminal_failure.h
  launch/terminal_table.cpp launch/terminal_table.h
  launch/tool_command.cpp launch/tool_command.h
  launch/tool_folder.cpp launch/tool_folder.h
  launch/windows_executable.cpp launch/windows_executable.h
  launch/wine_answers.cpp launch/wine_answers.h
  launch/wine_asker.cpp launch/wine_asker.h
  launch/wine_loaders.cpp launch/wine_loaders.h
  launch/wine_path.cpp launch/wine_path.h
  launch/wine_run.cpp launch/wine_run.h
)
