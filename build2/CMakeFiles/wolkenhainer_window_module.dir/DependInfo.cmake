
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/frontend/window/DrawingPath.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/DrawingPath.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/DrawingPath.cpp.o.d"
  "/work/wt/small-page/frontend/window/KeyMap.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/KeyMap.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/KeyMap.cpp.o.d"
  "/work/wt/small-page/frontend/window/PictureScaler.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/PictureScaler.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/PictureScaler.cpp.o.d"
  "/work/wt/small-page/frontend/window/RendererPicture.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/RendererPicture.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/RendererPicture.cpp.o.d"
  "/work/wt/small-page/frontend/window/ScaleMap.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScaleMap.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScaleMap.cpp.o.d"
  "/work/wt/small-page/frontend/window/ScreenshotFolder.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScreenshotFolder.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScreenshotFolder.cpp.o.d"
  "/work/wt/small-page/frontend/window/SurfacePicture.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/SurfacePicture.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/SurfacePicture.cpp.o.d"
  "/work/wt/small-page/frontend/window/Viewport.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Viewport.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Viewport.cpp.o.d"
  "/work/wt/small-page/frontend/window/Window.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Window.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Window.cpp.o.d"
  "/work/wt/small-page/frontend/window/WindowHost.cpp" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/WindowHost.cpp.o" "gcc" "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/WindowHost.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core_pic.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
