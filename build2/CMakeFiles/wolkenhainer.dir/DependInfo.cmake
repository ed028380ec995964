
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/frontend/Main.cpp" "CMakeFiles/wolkenhainer.dir/frontend/Main.cpp.o" "gcc" "CMakeFiles/wolkenhainer.dir/frontend/Main.cpp.o.d"
  "/work/wt/small-page/frontend/WindowLoader.cpp" "CMakeFiles/wolkenhainer.dir/frontend/WindowLoader.cpp.o" "gcc" "CMakeFiles/wolkenhainer.dir/frontend/WindowLoader.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_terminal.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
