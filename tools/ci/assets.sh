#!/usr/bin/env bash
# The asset tools: a default configure leaves them out (only frame_picture,
# which the program's build runs, is a target); configured with
# SEVEN_BUILD_ASSET_TOOLS=ON they build, and what they make is assets/ byte
# for byte. They write into a scratch folder, so a difference fails the stage
# without touching the committed files.
#
#   BUILD_DIR=build bash tools/ci/assets.sh
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD_DIR:-$top/build}"
default_tree="$build/assets-default"
tools_tree="$build/assets-tools"
asset_tools=(make_prize make_icon regenerate_assets)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

targets_of() {
  cmake --build "$1" --target help | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p' | sort -u
}

configure() {
  local tree="$1"
  shift
  cmake -S "$top" -B "$tree" -G Ninja -DSEVEN_BUILD_TESTS=OFF -DSEVEN_BUILD_BENCH=OFF "$@" >/dev/null
}

check_default_leaves_them_out() {
  configure "$default_tree" -USEVEN_BUILD_ASSET_TOOLS
  targets_of "$default_tree" >"$work/default-targets"
  grep -qxF frame_picture "$work/default-targets" || fail "the default configure has no frame_picture target"
  local target
  for target in "${asset_tools[@]}"; do
    if grep -qxF "$target" "$work/default-targets"; then
      fail "the default configure has the target $target"
    fi
  done
  echo "default configure: frame_picture only, no ${asset_tools[*]}"
}

check_tools_remake_the_assets() {
  configure "$tools_tree" -DSEVEN_BUILD_ASSET_TOOLS=ON
  targets_of "$tools_tree" >"$work/tools-targets"
  local target
  for target in "${asset_tools[@]}"; do
    grep -qxF "$target" "$work/tools-targets" || fail "SEVEN_BUILD_ASSET_TOOLS=ON has no target $target"
  done
  cmake --build "$tools_tree" -j "$(nproc)" --target make_prize make_icon >/dev/null
  "$tools_tree/tools/assets/make_prize/make_prize" "$work/prize.jpg" >/dev/null
  "$tools_tree/tools/assets/make_icon/make_icon" "$work/seven.png" >/dev/null
  local asset
  for asset in prize.jpg seven.png; do
    cmp "$work/$asset" "$top/assets/$asset" || fail "the tools no longer make assets/$asset"
  done
  echo "SEVEN_BUILD_ASSET_TOOLS=ON: make_prize and make_icon remake assets/prize.jpg and assets/seven.png byte for byte"
}

check_default_leaves_them_out
check_tools_remake_the_assets
