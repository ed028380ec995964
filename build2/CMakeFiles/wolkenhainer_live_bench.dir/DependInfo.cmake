
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/bench/Figures.cpp" "CMakeFiles/wolkenhainer_live_bench.dir/bench/Figures.cpp.o" "gcc" "CMakeFiles/wolkenhainer_live_bench.dir/bench/Figures.cpp.o.d"
  "/work/wt/small-page/bench/live/LiveBench.cpp" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/LiveBench.cpp.o" "gcc" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/LiveBench.cpp.o.d"
  "/work/wt/small-page/bench/live/Process.cpp" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/Process.cpp.o" "gcc" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/Process.cpp.o.d"
  "/work/wt/small-page/bench/live/PtyRun.cpp" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/PtyRun.cpp.o" "gcc" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/PtyRun.cpp.o.d"
  "/work/wt/small-page/bench/live/WindowRun.cpp" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/WindowRun.cpp.o" "gcc" "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/WindowRun.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
