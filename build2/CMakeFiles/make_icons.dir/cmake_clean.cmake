file(REMOVE_RECURSE
  "CMakeFiles/make_icons.dir/tools/MakeIcons.cpp.o"
  "CMakeFiles/make_icons.dir/tools/MakeIcons.cpp.o.d"
  "make_icons"
  "make_icons.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_icons.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
