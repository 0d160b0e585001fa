#!/usr/bin/env bash
# The real program with a display that works and a Qt platform that fails to
# start: for each row below it must end with exit code 1, not by a signal and
# with no core file, and write exactly the row's one line, which says what
# failed in Qt's own words. The rows fail alike on Qt 6.4 and 6.8; a
# compositor that dies as Qt starts on it does not, and is checked apart. Then
# Qt's switches that make its messages fatal keep Qt's meaning: the warning
# they make fatal is shown at once, and Qt ends the program as it ends any
# Qt program; one they leave alone is shown, and the program runs.
#
#   platform_failures.sh PROGRAM
set -euo pipefail

program="$1"
here="$(dirname "${BASH_SOURCE[0]}")"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$here/../support/xsession.sh"
begin_session
start_x_session

# A Wayland compositor that answers the program's own check and dies as Qt
# starts on it.
mkdir -m 700 "$work/runtime"
perl "$here/../support/fake_compositor.pl" dies-at-start "$work/runtime/wayland-dies" 2>"$work/compositor.log" &
pids+=($!)
wait_for 10 test -S "$work/runtime/wayland-dies" || fail "the compositor that dies did not start: $(cat "$work/compositor.log")"

# Environment (on top of the X session's) | the line
rows=(
  "QT_QPA_PLATFORM=bogus|seven: Could not find the Qt platform plugin \"bogus\" in \"\""
  "QT_QPA_PLATFORM=linuxfb:fb=/dev/null|seven: Cannot create window: no screens available"
)
# eglfs draws on a DRM device, which a machine without a graphics card lacks.
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  rows+=("QT_QPA_PLATFORM=eglfs|seven: Could not find DRM device!")
fi

session=(env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u WAYLAND_SOCKET
  -u QT_FATAL_WARNINGS -u QT_FATAL_CRITICALS -u QT_LOGGING_RULES -u QT_MESSAGE_PATTERN -u QT_STYLE_OVERRIDE)

mkdir "$work/cwd"
ulimit -c unlimited
for row in "${rows[@]}"; do
  read -r -a variables <<<"${row%%|*}"
  expected="${row#*|}"
  rm -rf "${work:?}/cwd/"*
  status=0
  (cd "$work/cwd" && exec timeout 30 "${session[@]}" "${variables[@]}" "$program") >"$work/out.log" 2>"$work/err.log" || status=$?
  ((status == 1)) || fail "${row%%|*}: exit code $status, not 1: $(cat "$work/err.log")"
  [[ -z "$(ls -A "$work/cwd")" ]] || fail "${row%%|*}: left $(ls -A "$work/cwd") behind"
  [[ ! -s "$work/out.log" ]] || fail "${row%%|*}: wrote to standard output: $(cat "$work/out.log")"
  [[ "$(cat "$work/err.log")" == "$expected" ]] || fail "${row%%|*}: wrote \"$(cat "$work/err.log")\", not \"$expected\""
  (($(wc -l <"$work/err.log") == 1)) || fail "${row%%|*}: not one line: $(cat "$work/err.log")"
  echo "${row%%|*}: exit code 1: $expected"
done

# The compositor that dies as Qt starts on it: Qt's own line, and Qt's own
# end. Qt 6.4 notices in its Wayland thread as the platform starts, and ends
# the process with exit code 1 and that one line; Qt 6.8 notices once the
# event loop runs, shows the messages held until then, and ends it with 255.
status=0
(cd "$work/cwd" && exec timeout 30 "${session[@]}" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-dies "$program") \
  >"$work/out.log" 2>"$work/err.log" || status=$?
expect_wayland_broke "a compositor that dies" "$status" "$work/err.log"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "a compositor that dies: left $(ls -A "$work/cwd") behind"
echo "a compositor that dies as Qt starts, Qt $(qt_version): exit code $status, Qt's own line: $wayland_broke"

# A style that does not exist: Qt warns of it, alike on 6.4 and 6.8, as the
# application is made, long before the event loop. The runtime folder keeps
# Qt 6.4 from warning first that XDG_RUNTIME_DIR is not set.
fatal_session=("${session[@]}" XDG_RUNTIME_DIR="$work/runtime" QT_STYLE_OVERRIDE=no-such-style)
warning="QApplication: invalid style override 'no-such-style' passed, ignoring it."

# Made fatal: shown at once, and Qt aborts, as a debugger expects.
status=0
(ulimit -c 0 && exec timeout 30 "${fatal_session[@]}" QT_FATAL_WARNINGS=1 "$program") >"$work/out.log" 2>"$work/err.log" || status=$?
((status == 128 + 6)) || fail "QT_FATAL_WARNINGS=1: exit status $status, not Qt's abort: $(cat "$work/err.log")"
grep -qxF "$warning" "$work/err.log" || fail "QT_FATAL_WARNINGS=1: the warning was not shown: $(cat "$work/err.log")"
echo "QT_FATAL_WARNINGS=1 and a warning: shown, and Qt aborted"

# Qt makes the second warning fatal here, and the program starts with one:
# that one is shown, once, and the window opens and closes as it should.
start_program "${fatal_session[@]}" QT_FATAL_WARNINGS=2 "$program"
find_form1 30 "$work/program.log"
wait_for 10 grep -qxF "$warning" "$work/program.log" || fail "QT_FATAL_WARNINGS=2: the one warning was not shown: $(cat "$work/program.log")"
close_form1
(($(grep -cxF "$warning" "$work/program.log") == 1)) || fail "QT_FATAL_WARNINGS=2: the warning was not shown once: $(cat "$work/program.log")"
echo "QT_FATAL_WARNINGS=2 and one warning: shown once, and the program ran"
