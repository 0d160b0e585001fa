#!/usr/bin/env bash
# The code style: every tracked .cpp and .h file as clang-format would lay it
# out (.clang-format), and the program's own sources (app/, game/, platform/,
# ui/) free of the clang-tidy findings chosen in .clang-tidy, read with the
# compile commands of the build in BUILD_DIR. The tools are the release's own
# (14 on Debian 12, 19 on Debian 13); the layout and the code are kept such
# that both versions agree, so the stage holds on either release.
#
#   BUILD_DIR=build bash tools/ci/style.sh
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD_DIR:-$top/build}"
cd "$top"

for tool in clang-format clang-tidy; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

# The tracked files; outside a git work tree there are none to check, which
# must not pass for clean.
tracked() {
  git ls-files -- "$@" || { echo "FAIL: $top is not a git work tree" >&2; exit 1; }
}
listed="$(tracked '*.cpp' '*.h')"
mapfile -t sources <<<"$listed"
echo "clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1): ${#sources[@]} files"
mapfile -t unformatted < <(printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -I{} sh -c 'clang-format --dry-run --Werror "$1" 2>/dev/null || echo "$1"' _ {} | sort)
format_ok=1
if ((${#unformatted[@]})); then
  format_ok=0
  for file in "${unformatted[@]}"; do
    echo "  $file: $(clang-format "$file" | diff "$file" - | grep -c '^<' || true) lines to change"
  done
  # The first few in full, to show what differs.
  (clang-format --dry-run "${unformatted[@]}" 2>&1 || true) | head -n 40
fi

# An older build directory may predate the compile commands.
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S "$top" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

listed="$(tracked 'app/*.cpp' 'game/*.cpp' 'platform/*.cpp' 'ui/*.cpp')"
mapfile -t program <<<"$listed"
echo "clang-tidy $(clang-tidy --version | grep -o 'version [0-9][0-9.]*' | head -n 1 | cut -d' ' -f2): ${#program[@]} files"
findings="$(mktemp)"
trap 'rm -f "$findings"' EXIT
tidy_ok=1
printf '%s\n' "${program[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' >"$findings" 2>/dev/null ||
  tidy_ok=0
if ((!tidy_ok)); then
  cat "$findings"
  echo "clang-tidy findings: $(grep -c 'error: .*\[[a-z]' "$findings" || true)" >&2
fi

((format_ok)) || echo "FAIL: clang-format would change ${#unformatted[@]} files (clang-format -i to apply)" >&2
((tidy_ok)) || echo "FAIL: clang-tidy reports the findings above" >&2
((format_ok && tidy_ok))
echo "style: clean"
