file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_reference.dir/bench/reference/Main.cpp.o"
  "CMakeFiles/wolkenhainer_reference.dir/bench/reference/Main.cpp.o.d"
  "wolkenhainer_reference"
  "wolkenhainer_reference.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_reference.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
