#!/usr/bin/env bash
# The rooms of platform/ keep to their order: each folder is built as a shared
# library linked with -z defs, so that a call from a room to one above it,
# which it does not link, is an undefined symbol and fails the link. Then the
# program and the quick tests are built and run on those libraries. Builds in
# $BUILD_DIR-rooms unless SEVEN_ROOMS_BUILD_DIR names another folder.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${SEVEN_ROOMS_BUILD_DIR:-${BUILD_DIR:-$top/build}-rooms}"
jobs="${SEVEN_JOBS:-$(nproc)}"

cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=OFF -DSEVEN_ROOMS_SHARED=ON \
  -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null

rooms=(seven_reader seven_jpeg seven_palette_display seven_display_check seven_core seven_pictures
  seven_controls seven_forms seven_accessibility seven_startup seven_application)
if ! cmake --build "$build" -j "$jobs" --target "${rooms[@]}"; then
  echo "FAIL: a room of platform/ calls what it does not link (a room above it, or a library it does not name)" >&2
  exit 1
fi
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -LE slow
echo "rooms: each folder of platform/ links and runs on the rooms below it alone"
