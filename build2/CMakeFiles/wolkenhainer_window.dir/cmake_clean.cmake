file(REMOVE_RECURSE
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/DrawingPath.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/DrawingPath.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/KeyMap.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/KeyMap.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/PictureScaler.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/PictureScaler.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/RendererPicture.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/RendererPicture.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/ScaleMap.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/ScaleMap.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/ScreenshotFolder.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/ScreenshotFolder.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/SurfacePicture.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/SurfacePicture.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/Viewport.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/Viewport.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/Window.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/Window.cpp.o.d"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/WindowHost.cpp.o"
  "CMakeFiles/wolkenhainer_window.dir/frontend/window/WindowHost.cpp.o.d"
  "libwolkenhainer_window.a"
  "libwolkenhainer_window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/wolkenhainer_window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
