
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/frontend/web/DomKeys.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/DomKeys.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/DomKeys.cpp.o.d"
  "/work/wt/small-page/frontend/web/Narrator.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/Narrator.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/Narrator.cpp.o.d"
  "/work/wt/small-page/frontend/web/PageAddress.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/PageAddress.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/PageAddress.cpp.o.d"
  "/work/wt/small-page/frontend/web/ScreenSpeech.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/ScreenSpeech.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/ScreenSpeech.cpp.o.d"
  "/work/wt/small-page/frontend/web/StoredPng.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/StoredPng.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/StoredPng.cpp.o.d"
  "/work/wt/small-page/frontend/web/TextView.cpp" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/TextView.cpp.o" "gcc" "CMakeFiles/wolkenhainer_page_logic.dir/frontend/web/TextView.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
