# CMake generated Testfile for 
# Source directory: /work/main/tools/make_icon
# Build directory: /work/main/b/tools/make_icon
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
