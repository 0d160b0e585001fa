#!/usr/bin/env bash
# Starts the program natively on Wayland and closes its window RUNS times
# (100, as CI's EndToEnd.WaylandStartsAndCloses does), on a headless sway of
# the script's own, and
# prints each run whose process did not end at once: one the program's own
# teardown bound ended (it ended 2 s or more after the close: Qt hung on its
# way down), and one that never ended (still there 10 s after the close: the
# bound failed), with its threads' stacks 1 s after the close when gdb is
# installed.
#
#   tools/wayland-soak.sh [PROGRAM] [RUNS]
#
# PROGRAM is build/app/seven by default; SEVEN_SOAK_PRELOAD, if set, is
# preloaded into it (build/tests/support/libseven_teardown_stall.so makes
# every close hang, to see the bound end each run). Needs sway (and swaymsg); sway
# refuses to run as root, so as root the compositor and the program run as
# the user nobody, with a runtime folder of the script's own, and PROGRAM
# must be readable by nobody. Exit code 1 when any run hung or failed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$top/build/app/seven}")"
runs="${2:-100}"

if ! command -v sway >/dev/null || ! command -v swaymsg >/dev/null; then
  echo "wayland-soak.sh: needs sway and swaymsg (apt-get install sway)" >&2
  exit 1
fi
work="$(mktemp -d)"
chmod 755 "$work"
as_user=()
if [[ "$(id -u)" -eq 0 ]]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
runtime="$work/runtime"
mkdir -m 700 "$runtime"
[[ ${#as_user[@]} -eq 0 ]] || chown nobody:nogroup "$runtime"
"${as_user[@]}" test -x "$program" || { echo "wayland-soak.sh: $program cannot be run as $("${as_user[@]}" id -un)" >&2; exit 1; }

sway_pid=
program_pid=
cleanup() {
  [[ -z "$program_pid" ]] || kill -9 "$program_pid" 2>/dev/null || true
  [[ -z "$sway_pid" ]] || kill "$sway_pid" 2>/dev/null || true
  [[ -z "$sway_pid" ]] || timeout 5 tail --pid="$sway_pid" -f /dev/null 2>/dev/null || kill -9 "$sway_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a command for at most $1 seconds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The time now in microseconds, and a span of them in seconds.
microseconds_now() { echo "${EPOCHREALTIME//[.,]/}"; }
in_seconds() { printf '%d.%03d' $(($1 / 1000000)) $(($1 / 1000 % 1000)); }

cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024
xwayland disable
CONF
# A plain session, but for the sanitizers' settings of a sanitizer build.
session=(env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime"
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"})
"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
wait_for 20 sh -c "ls '$runtime'/sway-ipc.*.sock && ls '$runtime'/wayland-*[0-9]" ||
  { echo "wayland-soak.sh: sway did not start: $(tail -n 20 "$work/sway.log")" >&2; exit 1; }
sockets=("$runtime"/sway-ipc.*.sock)
swaysock="${sockets[0]}"
displays=("$runtime"/wayland-*[0-9])
wayland_display="$(basename "${displays[0]}")"
swaymsg=("${as_user[@]}" "${session[@]}" SWAYSOCK="$swaysock" swaymsg)

window_up() {
  "${swaymsg[@]}" -t get_tree | grep -q '"app_id": "seven"'
}

hangs=0 failures=0 bounded=0
for ((run = 1; run <= runs; run++)); do
  # No DISPLAY and no QT_QPA_PLATFORM: the program chooses Wayland itself.
  "${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY="$wayland_display" ${SEVEN_SOAK_PRELOAD:+LD_PRELOAD="$SEVEN_SOAK_PRELOAD"} \
    "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  if ! wait_for 20 window_up; then
    echo "run $run: no window within 20 s: $(tail -n 5 "$work/program.log")"
    failures=$((failures + 1))
    kill -9 "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    continue
  fi
  closed="$(microseconds_now)"
  "${swaymsg[@]}" '[app_id="seven"] kill' >/dev/null
  # Still there 1 s after the close: where it waits, before the bound ends it.
  : >"$work/stacks"
  if ! wait_for 1 sh -c "! kill -0 $program_pid" && command -v gdb >/dev/null; then
    gdb -batch -p "$program_pid" -ex 'thread apply all bt' 2>/dev/null | grep -E '^(Thread|#)' | head -n 60 >"$work/stacks" || true
  fi
  if ! wait_for 10 sh -c "! kill -0 $program_pid"; then
    echo "run $run: HANG: still running 10 s after its window was closed"
    cat "$work/stacks"
    hangs=$((hangs + 1))
    kill -9 "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    continue
  fi
  took="$(in_seconds $(($(microseconds_now) - closed)))"
  [[ -z "${SOAK_VERBOSE:-}" ]] || echo "run $run: ended $took s after the close"
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  if ((status != 0)); then
    echo "run $run: exit code $status after the close: $(tail -n 5 "$work/program.log")"
    failures=$((failures + 1))
  elif [[ "${took%%.*}" -ge 2 ]]; then
    echo "run $run: ended $took s after the close: Qt hung on its way down, and the program's bound ended it"
    cat "$work/stacks"
    bounded=$((bounded + 1))
  fi
done
echo "$runs starts and closes on sway: $hangs never ended, $bounded ended by the teardown bound, $failures failed"
((hangs == 0 && failures == 0))
