
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/small-page/frontend/headless/HeadlessHost.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/headless/HeadlessHost.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/headless/HeadlessHost.cpp.o.d"
  "/work/wt/small-page/frontend/headless/KeyScript.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/headless/KeyScript.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/headless/KeyScript.cpp.o.d"
  "/work/wt/small-page/frontend/render/Png.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Png.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Png.cpp.o.d"
  "/work/wt/small-page/frontend/render/Render.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Render.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Render.cpp.o.d"
  "/work/wt/small-page/frontend/render/Screenshot.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Screenshot.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/render/Screenshot.cpp.o.d"
  "/work/wt/small-page/frontend/shared/CellCharacter.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/CellCharacter.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/CellCharacter.cpp.o.d"
  "/work/wt/small-page/frontend/shared/CountingThreads.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/CountingThreads.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/CountingThreads.cpp.o.d"
  "/work/wt/small-page/frontend/shared/GlyphMatcher.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/GlyphMatcher.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/GlyphMatcher.cpp.o.d"
  "/work/wt/small-page/frontend/shared/HostOptions.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/HostOptions.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/HostOptions.cpp.o.d"
  "/work/wt/small-page/frontend/shared/PcKeys.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/PcKeys.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/PcKeys.cpp.o.d"
  "/work/wt/small-page/frontend/shared/RunProgram.cpp" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/RunProgram.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/frontend/shared/RunProgram.cpp.o.d"
  "/work/wt/small-page/game/Format.cpp" "CMakeFiles/wolkenhainer_core.dir/game/Format.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/game/Format.cpp.o.d"
  "/work/wt/small-page/game/Options.cpp" "CMakeFiles/wolkenhainer_core.dir/game/Options.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/game/Options.cpp.o.d"
  "/work/wt/small-page/game/Program.cpp" "CMakeFiles/wolkenhainer_core.dir/game/Program.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/game/Program.cpp.o.d"
  "/work/wt/small-page/game/State.cpp" "CMakeFiles/wolkenhainer_core.dir/game/State.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/game/State.cpp.o.d"
  "/work/wt/small-page/build2/generated/StandardFont.cpp" "CMakeFiles/wolkenhainer_core.dir/generated/StandardFont.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/generated/StandardFont.cpp.o.d"
  "/work/wt/small-page/build2/generated/TitleImage.cpp" "CMakeFiles/wolkenhainer_core.dir/generated/TitleImage.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/generated/TitleImage.cpp.o.d"
  "/work/wt/small-page/lesson/class/ClassFiles.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassFiles.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassFiles.cpp.o.d"
  "/work/wt/small-page/lesson/class/ClassPictures.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassPictures.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassPictures.cpp.o.d"
  "/work/wt/small-page/lesson/class/ClassPool.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassPool.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassPool.cpp.o.d"
  "/work/wt/small-page/lesson/class/ClassReplays.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassReplays.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassReplays.cpp.o.d"
  "/work/wt/small-page/lesson/class/ClassReport.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassReport.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/class/ClassReport.cpp.o.d"
  "/work/wt/small-page/lesson/run/CsvTable.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/CsvTable.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/CsvTable.cpp.o.d"
  "/work/wt/small-page/lesson/run/GameRecorder.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/GameRecorder.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/GameRecorder.cpp.o.d"
  "/work/wt/small-page/lesson/run/OutputFiles.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/OutputFiles.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/OutputFiles.cpp.o.d"
  "/work/wt/small-page/lesson/run/Replay.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/Replay.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/Replay.cpp.o.d"
  "/work/wt/small-page/lesson/run/Report.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/Report.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/Report.cpp.o.d"
  "/work/wt/small-page/lesson/run/ReportPictures.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/ReportPictures.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/ReportPictures.cpp.o.d"
  "/work/wt/small-page/lesson/run/ResultCode.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/ResultCode.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/ResultCode.cpp.o.d"
  "/work/wt/small-page/lesson/run/RunRecord.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/RunRecord.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/RunRecord.cpp.o.d"
  "/work/wt/small-page/lesson/run/TableFile.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/TableFile.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/TableFile.cpp.o.d"
  "/work/wt/small-page/lesson/run/TableNote.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/run/TableNote.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/run/TableNote.cpp.o.d"
  "/work/wt/small-page/lesson/shared/Base64.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/Base64.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/Base64.cpp.o.d"
  "/work/wt/small-page/lesson/shared/GermanNumber.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/GermanNumber.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/GermanNumber.cpp.o.d"
  "/work/wt/small-page/lesson/shared/PortableMath.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/PortableMath.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/PortableMath.cpp.o.d"
  "/work/wt/small-page/lesson/shared/QrCodeSvg.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/QrCodeSvg.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/QrCodeSvg.cpp.o.d"
  "/work/wt/small-page/lesson/shared/SvgWriter.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/SvgWriter.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/SvgWriter.cpp.o.d"
  "/work/wt/small-page/lesson/shared/TextEncoding.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/TextEncoding.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/TextEncoding.cpp.o.d"
  "/work/wt/small-page/lesson/shared/native/QrEncoding.cpp" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/native/QrEncoding.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/lesson/shared/native/QrEncoding.cpp.o.d"
  "/work/wt/small-page/platform/Adapter.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Adapter.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Adapter.cpp.o.d"
  "/work/wt/small-page/platform/Console.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Console.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Console.cpp.o.d"
  "/work/wt/small-page/platform/Cpu.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Cpu.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Cpu.cpp.o.d"
  "/work/wt/small-page/platform/Decimal.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Decimal.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Decimal.cpp.o.d"
  "/work/wt/small-page/platform/LentRandom.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/LentRandom.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/LentRandom.cpp.o.d"
  "/work/wt/small-page/platform/Machine.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Machine.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Machine.cpp.o.d"
  "/work/wt/small-page/platform/Parameters.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/Parameters.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/Parameters.cpp.o.d"
  "/work/wt/small-page/platform/VideoBios.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/VideoBios.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/VideoBios.cpp.o.d"
  "/work/wt/small-page/platform/counting/CountingPool.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/CountingPool.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/CountingPool.cpp.o.d"
  "/work/wt/small-page/platform/counting/GeneratorCounting.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/GeneratorCounting.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/GeneratorCounting.cpp.o.d"
  "/work/wt/small-page/platform/counting/GeneratorJump.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/GeneratorJump.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/GeneratorJump.cpp.o.d"
  "/work/wt/small-page/platform/counting/PlainWordCounting.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/PlainWordCounting.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/PlainWordCounting.cpp.o.d"
  "/work/wt/small-page/platform/counting/x86/Avx2WordCounting.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/Avx2WordCounting.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/Avx2WordCounting.cpp.o.d"
  "/work/wt/small-page/platform/counting/x86/PopcntWordCounting.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/PopcntWordCounting.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/PopcntWordCounting.cpp.o.d"
  "/work/wt/small-page/platform/counting/x86/WordCounterChoice.cpp" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/WordCounterChoice.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/platform/counting/x86/WordCounterChoice.cpp.o.d"
  "/work/wt/small-page/screen/Cells.cpp" "CMakeFiles/wolkenhainer_core.dir/screen/Cells.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/screen/Cells.cpp.o.d"
  "/work/wt/small-page/screen/GameLog.cpp" "CMakeFiles/wolkenhainer_core.dir/screen/GameLog.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/screen/GameLog.cpp.o.d"
  "/work/wt/small-page/screen/MainScreen.cpp" "CMakeFiles/wolkenhainer_core.dir/screen/MainScreen.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/screen/MainScreen.cpp.o.d"
  "/work/wt/small-page/screen/Panel.cpp" "CMakeFiles/wolkenhainer_core.dir/screen/Panel.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/screen/Panel.cpp.o.d"
  "/work/wt/small-page/vga/Bars.cpp" "CMakeFiles/wolkenhainer_core.dir/vga/Bars.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/vga/Bars.cpp.o.d"
  "/work/wt/small-page/vga/Canvas.cpp" "CMakeFiles/wolkenhainer_core.dir/vga/Canvas.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/vga/Canvas.cpp.o.d"
  "/work/wt/small-page/vga/Palette.cpp" "CMakeFiles/wolkenhainer_core.dir/vga/Palette.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/vga/Palette.cpp.o.d"
  "/work/wt/small-page/vga/Reset.cpp" "CMakeFiles/wolkenhainer_core.dir/vga/Reset.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/vga/Reset.cpp.o.d"
  "/work/wt/small-page/vga/Trace.cpp" "CMakeFiles/wolkenhainer_core.dir/vga/Trace.cpp.o" "gcc" "CMakeFiles/wolkenhainer_core.dir/vga/Trace.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
