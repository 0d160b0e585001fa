#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs the
# whole test suite headless: the unit, window and end-to-end tests, then the
# further checks in tools/ci/, each of which must pass. build/ is configured
# afresh with every option stated, whatever configured it before.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
jobs="$(nproc)"

bash "$top/tools/install-deps.sh" --test
cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=ON -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 300

for stage in "$top"/tools/ci/*.sh; do
  [[ -e "$stage" ]] || continue
  echo "== $(basename "$stage" .sh)"
  BUILD_DIR="$build" bash "$stage"
done
