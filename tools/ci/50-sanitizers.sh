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
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 600 \
  -E 'DigitGenerator\.DrawsEachDigitAsOftenAsItsShareOfTheSeeds'
