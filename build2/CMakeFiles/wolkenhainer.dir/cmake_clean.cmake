file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer.dir/frontend/Main.cpp.o"
  "CMakeFiles/wolkenhainer.dir/frontend/Main.cpp.o.d"
  "CMakeFiles/wolkenhainer.dir/frontend/WindowLoader.cpp.o"
  "CMakeFiles/wolkenhainer.dir/frontend/WindowLoader.cpp.o.d"
  "wolkenhainer"
  "wolkenhainer.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
