# CMake generated Testfile for 
# Source directory: /work/main/tests/app
# Build directory: /work/main/b/tests/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/b/tests/app/test_execute[1]_include.cmake")
add_test([=[EndToEnd.RealWindowUnderX]=] "bash" "/work/main/tests/app/end_to_end.sh" "/work/main/b/app/seven")
set_tests_properties([=[EndToEnd.RealWindowUnderX]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/app/CMakeLists.txt;10;add_test;/work/main/tests/app/CMakeLists.txt;0;")
