# Configures the project afresh in SCRATCH with the prize picture of CASE and,
# when that succeeds, builds the step that checks and frames the picture;
# fails unless what happens, and what is said, is what a user should meet.
#
#   cmake -DSOURCE_DIR=... -DSCRATCH=... -DGENERATOR=... -DCXX=... -DCASE=... -P BuildWithPicture.cmake

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

if(CASE STREQUAL "EmptyValue")
  set(picture "")
  set(expected_configure_error "SEVEN_PRIZE_PICTURE is empty: give the path of a JPEG file")
elseif(CASE STREQUAL "Semicolon")
  set(picture "${SCRATCH}/lucky;seven.jpg")
  file(COPY_FILE "${SOURCE_DIR}/assets/prize.jpg" "${picture}")
  set(expected_configure_error "holds a \";\", which CMake takes for a list separator")
elseif(CASE STREQUAL "MissingFile")
  set(picture "${SCRATCH}/missing.jpg")
  set(expected_configure_error "SEVEN_PRIZE_PICTURE \"${picture}\" is not a file.")
elseif(CASE STREQUAL "NotAJpeg")
  set(picture "${SCRATCH}/notes.jpg")
  file(WRITE "${picture}" "Not a picture at all\n")
  set(expected_build_error "frame_picture: ${picture} cannot be the prize picture: it is not a JPEG file (JPEG error #53)")
elseif(CASE STREQUAL "Jpeg")
  set(picture "${SCRATCH}/prize.jpg")
  file(COPY_FILE "${SOURCE_DIR}/assets/prize.jpg" "${picture}")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DSEVEN_BUILD_TESTS=OFF -DSEVEN_BUILD_BENCH=OFF "-DSEVEN_PRIZE_PICTURE=${picture}"
  RESULT_VARIABLE configure_result OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output)
# CMake wraps long messages; the checks read them unwrapped.
string(REGEX REPLACE "\n  " " " configure_output "${configure_output}")

if(DEFINED expected_configure_error)
  if(configure_result EQUAL 0)
    message(FATAL_ERROR "configuring succeeded; expected: ${expected_configure_error}")
  endif()
  string(FIND "${configure_output}" "${expected_configure_error}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "configuring failed without saying: ${expected_configure_error}\n${configure_output}")
  endif()
  return()
endif()
if(NOT configure_result EQUAL 0)
  message(FATAL_ERROR "configuring failed:\n${configure_output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build --target prize_picture
  RESULT_VARIABLE build_result OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
if(DEFINED expected_build_error)
  string(FIND "${build_output}" "${expected_build_error}" at)
  if(build_result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the build did not stop saying: ${expected_build_error}\n${build_output}")
  endif()
  if(EXISTS "${SCRATCH}/build/ui/prize.picture")
    message(FATAL_ERROR "a refused picture was framed all the same")
  endif()
elseif(NOT build_result EQUAL 0 OR NOT EXISTS "${SCRATCH}/build/ui/prize.picture")
  message(FATAL_ERROR "the picture was not framed:\n${build_output}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
