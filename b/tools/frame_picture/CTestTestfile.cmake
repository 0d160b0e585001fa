# CMake generated Testfile for 
# Source directory: /work/main/tools/frame_picture
# Build directory: /work/main/b/tools/frame_picture
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
