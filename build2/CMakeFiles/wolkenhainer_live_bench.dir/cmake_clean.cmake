file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/Figures.cpp.o"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/Figures.cpp.o.d"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/LiveBench.cpp.o"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/LiveBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/Process.cpp.o"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/Process.cpp.o.d"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/PtyRun.cpp.o"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/PtyRun.cpp.o.d"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/WindowRun.cpp.o"
  "CMakeFiles/wolkenhainer_live_bench.dir/bench/live/WindowRun.cpp.o.d"
  "wolkenhainer_live_bench"
  "wolkenhainer_live_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_live_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
