#!/usr/bin/env bash
# The real program with a display that works and a Qt platform that fails to
# start: for each row below it must end with exit code 1, not by a signal and
# with no core file, and write exactly the row's one line, which says what
# failed. Then the other side: a warning that QT_FATAL_WARNINGS does not make
# fatal is shown, and the program runs.
#
#   platform_failures.sh PROGRAM
set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

# A Wayland compositor that hangs up on every client as soon as it connects.
mkdir -m 700 "$work/runtime"
perl -MIO::Socket::UNIX -e '
  my $socket = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die "$!\n";
  while (my $client = $socket->accept) { close $client }' "$work/runtime/wayland-hangs-up" 2>"$work/compositor.log" &
pids+=($!)
wait_for 10 test -S "$work/runtime/wayland-hangs-up" || fail "the compositor that hangs up did not start: $(cat "$work/compositor.log")"

# Qt's runtime folder when XDG_RUNTIME_DIR is not set.
fallback_runtime="$work/runtime-$(id -un)"

# Environment (on top of the X session's, with no XDG_RUNTIME_DIR) | the line
rows=(
  "QT_QPA_PLATFORM=bogus|seven: Could not find the Qt platform plugin \"bogus\" in \"\""
  "QT_QPA_PLATFORM=linuxfb:fb=/dev/null|seven: Cannot create window: no screens available"
  "QT_FATAL_WARNINGS=1 TMPDIR=$work|seven: QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '$fallback_runtime' (fatal by QT_FATAL_WARNINGS=\"1\")"
  "QT_FATAL_CRITICALS=1 XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work/runtime|seven: Failed to create wl_display (No such file or directory) (fatal by QT_FATAL_CRITICALS=\"1\")"
  "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-hangs-up|The Wayland connection broke. Did the Wayland compositor die?"
)
# eglfs draws on a DRM device, which a machine without a graphics card lacks.
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  rows+=("QT_QPA_PLATFORM=eglfs|seven: Could not find DRM device!")
fi

session=(env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u WAYLAND_SOCKET
  -u QT_FATAL_WARNINGS -u QT_FATAL_CRITICALS -u QT_LOGGING_RULES -u QT_MESSAGE_PATTERN)

mkdir "$work/cwd"
ulimit -c unlimited
for row in "${rows[@]}"; do
  read -r -a variables <<<"${row%%|*}"
  expected="${row#*|}"
  rm -rf "${work:?}/cwd/"* "$fallback_runtime"
  status=0
  (cd "$work/cwd" && exec timeout 30 "${session[@]}" "${variables[@]}" "$program") >"$work/out.log" 2>"$work/err.log" || status=$?
  ((status == 1)) || fail "${row%%|*}: exit code $status, not 1: $(cat "$work/err.log")"
  [[ -z "$(ls -A "$work/cwd")" ]] || fail "${row%%|*}: left $(ls -A "$work/cwd") behind"
  [[ ! -s "$work/out.log" ]] || fail "${row%%|*}: wrote to standard output: $(cat "$work/out.log")"
  [[ "$(cat "$work/err.log")" == "$expected" ]] || fail "${row%%|*}: wrote \"$(cat "$work/err.log")\", not \"$expected\""
  (($(wc -l <"$work/err.log") == 1)) || fail "${row%%|*}: not one line: $(cat "$work/err.log")"
  echo "${row%%|*}: exit code 1: $expected"
done

# Qt makes the second warning fatal here, and the program starts with one:
# that one is shown, once, and the window opens and closes as it should.
rm -rf "$fallback_runtime"
start_program "${session[@]}" QT_FATAL_WARNINGS=2 TMPDIR="$work" "$program"
find_form1 30 "$work/program.log"
warning="QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '$fallback_runtime'"
wait_for 10 grep -qF "$warning" "$work/program.log" || fail "QT_FATAL_WARNINGS=2: the one warning was not shown: $(cat "$work/program.log")"
close_form1
[[ "$(cat "$work/program.log")" == "$warning" ]] || fail "QT_FATAL_WARNINGS=2: wrote more than the warning: $(cat "$work/program.log")"
echo "QT_FATAL_WARNINGS=2 and one warning: shown once, and the program ran"
