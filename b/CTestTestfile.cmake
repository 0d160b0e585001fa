# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/b
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("game")
subdirs("tools")
subdirs("platform")
subdirs("ui")
subdirs("app")
subdirs("tests")
subdirs("tests/fuzz")
subdirs("bench")
