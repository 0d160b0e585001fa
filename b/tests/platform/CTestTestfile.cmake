# CMake generated Testfile for 
# Source directory: /work/main/tests/platform
# Build directory: /work/main/b/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/b/tests/platform/test_jpeg[1]_include.cmake")
include("/work/main/b/tests/platform/test_jpeg_image[1]_include.cmake")
include("/work/main/b/tests/platform/test_description_reader[1]_include.cmake")
