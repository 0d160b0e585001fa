#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs the
# whole test suite headless: the unit, window and end-to-end tests, then the
# further checks in tools/ci/, each of which must pass. build/ is configured
# afresh with every option stated, whatever configured it before.
#
# It stops at the first step that fails; with SEVEN_KEEP_GOING=1 it runs
# every step whatever fails, and names the failed ones at the end (for
# watching a release where more than one thing may differ).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
jobs="$(nproc)"
failed=()

# Runs step $1, the command after it.
step() {
  local name="$1"
  shift
  if [[ "${SEVEN_KEEP_GOING:-0}" == 1 ]]; then
    "$@" || failed+=("$name")
  else
    "$@"
  fi
}

bash "$top/tools/install-deps.sh" --test
cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=ON -DSEVEN_SANITIZE=OFF -DSEVEN_FUZZ=OFF -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
cmake --build "$build" -j "$jobs"
step ctest ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 300

for stage in "$top"/tools/ci/*.sh; do
  [[ -e "$stage" ]] || continue
  echo "== $(basename "$stage" .sh)"
  step "$(basename "$stage" .sh)" env BUILD_DIR="$build" bash "$stage"
done

if ((${#failed[@]})); then
  echo "== failed: ${failed[*]}"
  exit 1
fi
