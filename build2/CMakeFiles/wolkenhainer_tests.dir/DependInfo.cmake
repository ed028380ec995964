
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/tests/AdapterTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/AdapterTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/AdapterTest.cpp.o.d"
  "/work/wt/small-page/tests/BarsTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/BarsTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/BarsTest.cpp.o.d"
  "/work/wt/small-page/tests/CanvasTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/CanvasTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/CanvasTest.cpp.o.d"
  "/work/wt/small-page/tests/CellsTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/CellsTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/CellsTest.cpp.o.d"
  "/work/wt/small-page/tests/ClassPoolTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ClassPoolTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ClassPoolTest.cpp.o.d"
  "/work/wt/small-page/tests/ConsoleTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ConsoleTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ConsoleTest.cpp.o.d"
  "/work/wt/small-page/tests/DecimalTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/DecimalTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/DecimalTest.cpp.o.d"
  "/work/wt/small-page/tests/EndToEndTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/EndToEndTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/EndToEndTest.cpp.o.d"
  "/work/wt/small-page/tests/FormatTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/FormatTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/FormatTest.cpp.o.d"
  "/work/wt/small-page/tests/FrameMomentTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/FrameMomentTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/FrameMomentTest.cpp.o.d"
  "/work/wt/small-page/tests/GameLogTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/GameLogTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/GameLogTest.cpp.o.d"
  "/work/wt/small-page/tests/GameLoopTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/GameLoopTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/GameLoopTest.cpp.o.d"
  "/work/wt/small-page/tests/HostOptionsTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/HostOptionsTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/HostOptionsTest.cpp.o.d"
  "/work/wt/small-page/tests/KeyScriptTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyScriptTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyScriptTest.cpp.o.d"
  "/work/wt/small-page/tests/KeyStormTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyStormTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyStormTest.cpp.o.d"
  "/work/wt/small-page/tests/KeyToScreenTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyToScreenTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/KeyToScreenTest.cpp.o.d"
  "/work/wt/small-page/tests/MainScreenTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/MainScreenTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/MainScreenTest.cpp.o.d"
  "/work/wt/small-page/tests/OptionsTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/OptionsTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/OptionsTest.cpp.o.d"
  "/work/wt/small-page/tests/PacingTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/PacingTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/PacingTest.cpp.o.d"
  "/work/wt/small-page/tests/PageTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/PageTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/PageTest.cpp.o.d"
  "/work/wt/small-page/tests/PaletteTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/PaletteTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/PaletteTest.cpp.o.d"
  "/work/wt/small-page/tests/PanelTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/PanelTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/PanelTest.cpp.o.d"
  "/work/wt/small-page/tests/PlayRoundTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/PlayRoundTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/PlayRoundTest.cpp.o.d"
  "/work/wt/small-page/tests/QrCodeTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/QrCodeTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/QrCodeTest.cpp.o.d"
  "/work/wt/small-page/tests/RangeTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/RangeTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/RangeTest.cpp.o.d"
  "/work/wt/small-page/tests/RecordTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/RecordTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/RecordTest.cpp.o.d"
  "/work/wt/small-page/tests/RenderChangesTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderChangesTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderChangesTest.cpp.o.d"
  "/work/wt/small-page/tests/RenderGoldenTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderGoldenTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderGoldenTest.cpp.o.d"
  "/work/wt/small-page/tests/RenderTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/RenderTest.cpp.o.d"
  "/work/wt/small-page/tests/ResultCodeTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ResultCodeTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ResultCodeTest.cpp.o.d"
  "/work/wt/small-page/tests/ScreenRowsTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenRowsTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenRowsTest.cpp.o.d"
  "/work/wt/small-page/tests/ScreenSpeechTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenSpeechTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenSpeechTest.cpp.o.d"
  "/work/wt/small-page/tests/ScreenshotFolderTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenshotFolderTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/ScreenshotFolderTest.cpp.o.d"
  "/work/wt/small-page/tests/SilentCountingTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/SilentCountingTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/SilentCountingTest.cpp.o.d"
  "/work/wt/small-page/tests/SilentGamesTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/SilentGamesTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/SilentGamesTest.cpp.o.d"
  "/work/wt/small-page/tests/SlicedReplayTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/SlicedReplayTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/SlicedReplayTest.cpp.o.d"
  "/work/wt/small-page/tests/SmokeTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/SmokeTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/SmokeTest.cpp.o.d"
  "/work/wt/small-page/tests/StandardFontTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/StandardFontTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/StandardFontTest.cpp.o.d"
  "/work/wt/small-page/tests/TerminalColourTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalColourTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalColourTest.cpp.o.d"
  "/work/wt/small-page/tests/TerminalGlyphTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalGlyphTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalGlyphTest.cpp.o.d"
  "/work/wt/small-page/tests/TerminalKeyDecoderTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalKeyDecoderTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalKeyDecoderTest.cpp.o.d"
  "/work/wt/small-page/tests/TerminalRoundTripTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalRoundTripTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TerminalRoundTripTest.cpp.o.d"
  "/work/wt/small-page/tests/TitleImageTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TitleImageTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TitleImageTest.cpp.o.d"
  "/work/wt/small-page/tests/TraceTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/TraceTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/TraceTest.cpp.o.d"
  "/work/wt/small-page/tests/VideoBiosTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/VideoBiosTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/VideoBiosTest.cpp.o.d"
  "/work/wt/small-page/tests/WindowPictureTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/WindowPictureTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/WindowPictureTest.cpp.o.d"
  "/work/wt/small-page/tests/WindowTest.cpp" "CMakeFiles/wolkenhainer_tests.dir/tests/WindowTest.cpp.o" "gcc" "CMakeFiles/wolkenhainer_tests.dir/tests/WindowTest.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_terminal.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_window.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_page_logic.dir/DependInfo.cmake"
  "/work/wt/small-page/build2/CMakeFiles/wolkenhainer_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
