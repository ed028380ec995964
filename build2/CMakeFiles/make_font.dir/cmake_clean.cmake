file(REMOVE_RECURSE
  "CMakeFiles/make_font.dir/tools/MakeFont.cpp.o"
  "CMakeFiles/make_font.dir/tools/MakeFont.cpp.o.d"
  "make_font"
  "make_font.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_font.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
