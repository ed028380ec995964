
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/frontend/terminal/KeyDecoder.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/KeyDecoder.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/KeyDecoder.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/RunTerminal.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/RunTerminal.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/RunTerminal.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/ScreenWriter.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/ScreenWriter.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/ScreenWriter.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/TerminalColour.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalColour.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalColour.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/TerminalHost.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalHost.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalHost.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/TerminalLayout.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalLayout.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalLayout.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/TerminalMode.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalMode.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalMode.cpp.o.d"
  "/work/wt/small-page/frontend/terminal/TerminalPage.cpp" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalPage.cpp.o" "gcc" "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalPage.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
