#!/usr/bin/env bash
# Builds the program (installing missing Debian packages first) and starts it.
# It builds in build-run/, apart from the test build in build/, and configures
# that folder afresh with every option stated, so that neither an earlier
# configure nor tools/test.sh changes what it builds. It builds the program
# and the icon sizes made from assets/seven.png, so that `cmake --install
# build-run` can follow; --build-only stops there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build-run}"

bash "$top/tools/install-deps.sh"
cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=OFF -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
cmake --build "$build" --target seven seven_icons
[[ "${1:-}" != --build-only ]] || exit 0
exec "$build/app/seven"
