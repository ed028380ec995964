file(REMOVE_RECURSE
  "CMakeFiles/window_probe.dir/tests/tools/WindowProbe.cpp.o"
  "CMakeFiles/window_probe.dir/tests/tools/WindowProbe.cpp.o.d"
  "window_probe"
  "window_probe.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/window_probe.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
