file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/KeyDecoder.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/KeyDecoder.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/RunTerminal.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/RunTerminal.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/ScreenWriter.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/ScreenWriter.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalColour.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalColour.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalHost.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalHost.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalLayout.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalLayout.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalMode.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalMode.cpp.o.d"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalPage.cpp.o"
  "CMakeFiles/wolkenhainer_terminal.dir/frontend/terminal/TerminalPage.cpp.o.d"
  "libwolkenhainer_terminal.a"
  "libwolkenhainer_terminal.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_terminal.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
