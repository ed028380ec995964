file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/DomKeys.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/DomKeys.cpp.o.d"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/Narrator.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/Narrator.cpp.o.d"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/PageAddress.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/PageAddress.cpp.o.d"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/ScreenSpeech.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/ScreenSpeech.cpp.o.d"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/StoredPng.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/StoredPng.cpp.o.d"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/TextView.cpp.o"
  "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/TextView.cpp.o.d"
  "libwolkenhainer_page_logic.a"
  "libwolkenhainer_page_logic.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_page_logic.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
