file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_bench.dir/bench/ClassBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/ClassBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/Figures.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/Figures.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/GameBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/GameBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/Main.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/Main.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/RenderBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/RenderBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/SpeechBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/SpeechBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/TerminalBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/TerminalBench.cpp.o.d"
  "CMakeFiles/wolkenhainer_bench.dir/bench/WindowBench.cpp.o"
  "CMakeFiles/wolkenhainer_bench.dir/bench/WindowBench.cpp.o.d"
  "wolkenhainer_bench"
  "wolkenhainer_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
