# CMake generated Testfile for 
# Source directory: /work/wt/small-page
# Build directory: /work/wt/small-page/build2
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/small-page/build2/wolkenhainer_tests[1]_include.cmake")
add_test([=[script.ExitPaths]=] "bash" "/work/wt/small-page/tests/scripts/ExitPaths.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.ExitPaths]=] PROPERTIES  LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[script.Install]=] "bash" "/work/wt/small-page/tests/scripts/Install.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.Install]=] PROPERTIES  LABELS "slow" RESOURCE_LOCK "install_manifest" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[script.SilentThreads]=] "bash" "/work/wt/small-page/tests/scripts/SilentThreads.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.SilentThreads]=] PROPERTIES  LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[script.WindowModule]=] "bash" "/work/wt/small-page/tests/scripts/WindowModule.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.WindowModule]=] PROPERTIES  LABELS "slow" RESOURCE_LOCK "install_manifest" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[script.WindowXvfb]=] "bash" "/work/wt/small-page/tests/scripts/WindowXvfb.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.WindowXvfb]=] PROPERTIES  LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[script.terminal_tmux]=] "bash" "/work/wt/small-page/tests/scripts/terminal_tmux.sh" "/work/wt/small-page/build2/wolkenhainer" "/work/wt/small-page")
set_tests_properties([=[script.terminal_tmux]=] PROPERTIES  LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;207;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[record.LessonFiles]=] "/usr/bin/python3" "/work/wt/small-page/tests/record/LessonFilesTest.py" "/work/wt/small-page/build2/wolkenhainer")
set_tests_properties([=[record.LessonFiles]=] PROPERTIES  LABELS "slow" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;212;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[record.Class]=] "/usr/bin/python3" "/work/wt/small-page/tests/record/ClassTest.py" "/work/wt/small-page/build2/wolkenhainer")
set_tests_properties([=[record.Class]=] PROPERTIES  ENVIRONMENT "TEST_TMPDIR=/work/wt/small-page/build2/test-files/" LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;216;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[record.Spreadsheet]=] "/usr/bin/python3" "/work/wt/small-page/tests/record/SpreadsheetTest.py" "/work/wt/small-page/build2/wolkenhainer")
set_tests_properties([=[record.Spreadsheet]=] PROPERTIES  LABELS "slow" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;219;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[record.OutputFiles]=] "/usr/bin/python3" "/work/wt/small-page/tests/record/OutputFilesTest.py" "/work/wt/small-page/build2/wolkenhainer")
set_tests_properties([=[record.OutputFiles]=] PROPERTIES  LABELS "slow" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;223;add_test;/work/wt/small-page/CMakeLists.txt;0;")
add_test([=[record.ReportPrint]=] "/usr/bin/python3" "/work/wt/small-page/tests/record/ReportPrintTest.py" "/work/wt/small-page/build2/wolkenhainer")
set_tests_properties([=[record.ReportPrint]=] PROPERTIES  LABELS "slow" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/small-page/CMakeLists.txt;227;add_test;/work/wt/small-page/CMakeLists.txt;0;")
