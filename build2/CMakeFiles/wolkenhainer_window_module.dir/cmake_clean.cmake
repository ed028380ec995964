file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/DrawingPath.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/DrawingPath.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/KeyMap.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/KeyMap.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/PictureScaler.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/PictureScaler.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/RendererPicture.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/RendererPicture.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScaleMap.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScaleMap.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScreenshotFolder.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/ScreenshotFolder.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/SurfacePicture.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/SurfacePicture.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Viewport.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Viewport.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Window.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/Window.cpp.o.d"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/WindowHost.cpp.o"
  "CMakeFiles/wolkenhainer_window_module.dir/frontend/window/WindowHost.cpp.o.d"
  "wolkenhainer-window.pdb"
  "wolkenhainer-window.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_window_module.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
