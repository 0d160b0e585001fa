# CMake generated Testfile for 
# Source directory: /work/main/tools/make_prize
# Build directory: /work/main/b/tools/make_prize
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
