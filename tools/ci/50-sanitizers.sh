#!/usr/bin/env bash
# The whole test suite again, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer: any invalid memory access, leak or undefined
# arithmetic in a test fails the stage. Builds in $BUILD_DIR-asan unless
# SEVEN_ASAN_BUILD_DIR names another folder.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${SEVEN_ASAN_BUILD_DIR:-${BUILD_DIR:-$top/build}-asan}"
jobs="$(nproc)"

# Debug compiles in half the time of an optimised build, which matters more
# here than the speed of the tests.
CC=clang CXX=clang++ cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=ON -DSEVEN_FUZZ=OFF -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$top/tests/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The exhaustive distribution test draws all 2^32 seeds: unoptimised and
# instrumented it takes 85 s of one core and checks no memory, so it runs in
# the normal build only.
native_wayland='EndToEnd\.(Desktop_[a-z]+_native|WaylandStartsAndCloses)'
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 600 \
  -E "DigitGenerator\\.DrawsEachDigitAsOftenAsItsShareOfTheSeeds|$native_wayland"
# On native Wayland, Qt's platform leaves protocol objects of libwayland-client
# to the end of the process, some allocated by the shell integration plugin,
# which Qt unloads before LeakSanitizer looks, so that no suppression can name
# them. Those runs are checked for every memory error but leaks.
ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1" \
  ctest --test-dir "$build" --output-on-failure --no-tests=ignore -j "$jobs" --timeout 600 -R "$native_wayland"
