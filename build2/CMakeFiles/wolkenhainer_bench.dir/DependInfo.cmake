
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/bench/ClassBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/ClassBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/ClassBench.cpp.o.d"
  "/work/wt/small-page/bench/Figures.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/Figures.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/Figures.cpp.o.d"
  "/work/wt/small-page/bench/GameBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/GameBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/GameBench.cpp.o.d"
  "/work/wt/small-page/bench/Main.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/Main.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/Main.cpp.o.d"
  "/work/wt/small-page/bench/RenderBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/RenderBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/RenderBench.cpp.o.d"
  "/work/wt/small-page/bench/SpeechBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/SpeechBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/SpeechBench.cpp.o.d"
  "/work/wt/small-page/bench/TerminalBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/TerminalBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/TerminalBench.cpp.o.d"
  "/work/wt/small-page/bench/WindowBench.cpp" "CMakeFiles/wolkenhainer_bench.dir/bench/WindowBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_bench.dir/bench/WindowBench.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_terminal.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_window.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_page_logic.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
