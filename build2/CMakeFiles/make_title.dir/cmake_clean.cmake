file(REMOVE_RECURSE
  "CMakeFiles/make_title.dir/tools/MakeTitle.cpp.o"
  "CMakeFiles/make_title.dir/tools/MakeTitle.cpp.o.d"
  "make_title"
  "make_title.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_title.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
