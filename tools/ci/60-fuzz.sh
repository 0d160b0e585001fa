#!/usr/bin/env bash
# A bounded libFuzzer run of each reader of outside bytes: the window
# description and the JPEG picture, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer. A crash, a hang past 10 s, a leak or more than
# 2 GB of memory fails the stage, and the input that did it is printed in
# base64 so that it can be replayed: base64 -d > case && fuzz_NAME case.
# Builds in $BUILD_DIR-fuzz unless SEVEN_FUZZ_BUILD_DIR names another folder;
# SEVEN_FUZZ_SECONDS sets the time per target (60).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${SEVEN_FUZZ_BUILD_DIR:-${BUILD_DIR:-$top/build}-fuzz}"
seconds="${SEVEN_FUZZ_SECONDS:-60}"
jobs="$(nproc)"
fuzz="$top/tests/fuzz"

CC=clang CXX=clang++ cmake --fresh -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSEVEN_GAME_ONLY=OFF -DSEVEN_BUILD_TESTS=ON -DSEVEN_BUILD_BENCH=OFF -DSEVEN_SANITIZE=ON -DSEVEN_FUZZ=ON -DSEVEN_BUILD_ASSET_TOOLS=OFF \
  -DSEVEN_PRIZE_PICTURE="$top/assets/prize.jpg" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_description fuzz_picture

export LSAN_OPTIONS="suppressions=$fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# New inputs go to a scratch corpus, so the seeds in the repository stay as
# they are.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failed=0
run_target() {
  local name="$1"
  shift
  local corpus="$scratch/$name/corpus" findings="$scratch/$name/findings/" log="$scratch/$name/log"
  mkdir -p "$corpus" "$findings"
  echo "-- fuzz_$name for $seconds s"
  if timeout $((seconds + 300)) "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings" "$@" "$corpus" "$fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    failed=1
    tail -n 60 "$log"
    for finding in "$findings"*; do
      [[ -e "$finding" ]] || continue
      echo "-- $(basename "$finding") ($(stat -c %s "$finding") bytes), base64:"
      base64 "$finding"
    done
  fi
}

run_target description -dict="$fuzz/description.dict"
run_target picture
exit "$failed"
