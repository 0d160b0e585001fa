#!/usr/bin/env bash
# Debian unstable is watched, not promised: runs the whole suite, every step
# whatever fails, in a fresh sid root (tools/ci/fresh-root sid, as root) and
# prints what failed there: the tests ctest names and the tools/ci stages,
# each failed test with the first lines of its output. Not part of CI; what
# it finds is for a developer to look at before the next Debian release.
#
#   sudo bash tools/sid-watch.sh        (the whole log: $SEVEN_ROOTS/sid.log)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
log="${SEVEN_ROOTS:-/var/tmp/seven-roots}/sid.log"
mkdir -p "$(dirname "$log")"

status=0
bash "$top/tools/ci/fresh-root" sid env SEVEN_KEEP_GOING=1 bash tools/test.sh >"$log" 2>&1 || status=$?
((status)) || { echo "sid: every step passed (log: $log)"; exit 0; }

echo "sid: the suite failed with exit code $status (log: $log)"
# The tests ctest names as failed (in the first run that names each), with
# the first lines of the output ctest prints after the test's result line.
failed_tests="$(sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log" |
  grep -E '^[[:space:]]+[0-9]+ - ' | awk '!seen[$3]++' || true)"
if [[ -n "$failed_tests" ]]; then
  echo "-- failed tests:"
  echo "$failed_tests"
  while read -r _ _ name _; do
    echo "-- $name:"
    awk -v name="$name" '
      index($0, "Test #") && index($0, ": " name " ") { inside = 1; lines = 0; next }
      inside && /^ *Start +[0-9]+: |Test +#[0-9]+: |tests passed, |^The following tests FAILED/ { exit }
      inside && lines < 12 { print "   " $0; lines++ }' "$log"
  done <<<"$failed_tests"
fi
# Each failed stage of tools/ci with the lines of its section that say why.
stages="$(sed -n 's/^== failed: //p' "$log")"
for stage in $stages; do
  [[ "$stage" != ctest ]] || continue
  echo "-- stage $stage:"
  awk -v stage="$stage" '
    $0 == "== " stage { inside = 1; next }
    inside && /^== / { exit }
    inside && /FAIL|ERROR|error:|Sanitizer|lost:|failed/ && lines < 12 { print "   " $0; lines++ }' "$log"
done
grep -E '^== (failed: |Debian sid: )|^fresh-root: ' "$log" || tail -n 20 "$log"
exit 1
