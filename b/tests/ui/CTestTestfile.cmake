# CMake generated Testfile for 
# Source directory: /work/main/tests/ui
# Build directory: /work/main/b/tests/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/b/tests/ui/test_main_window[1]_include.cmake")
include("/work/main/b/tests/ui/test_hint[1]_include.cmake")
include("/work/main/b/tests/ui/test_failure_reports[1]_include.cmake")
include("/work/main/b/tests/ui/test_soak[1]_include.cmake")
include("/work/main/b/tests/ui/test_accessibility[1]_include.cmake")
