#!/usr/bin/env bash
# The real program without a display to open: for each row of environment
# below it must end with exit code 1 (not killed by a signal, so no core)
# and write exactly one line, which says a graphical session is needed and
# names the displays the chosen platform tried, and no other. An X server
# that refuses the login, a stopped X server and a compositor that accepts
# nobody are among them: the program gives each display 2 s to answer (Qt
# alone waits for a stopped server for good), so such a row must take at
# least that and at most 3 s more. Then the ways it must still start: on a
# platform of Qt's that needs no display, on X after a Wayland display that
# is missing, and on X where the session has both X and a compositor that
# answers. (Platforms that fail with a display to open, eglfs among them,
# are platform_failures.sh's.)
#
#   no_display.sh PROGRAM
set -euo pipefail

program="$1"
here="$(dirname "${BASH_SOURCE[0]}")"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$here/../support/xsession.sh"
begin_session

# The time now in microseconds, and a span of them in seconds.
microseconds_now() { echo "${EPOCHREALTIME//[.,]/}"; }
in_seconds() { printf '%d.%03d' $(($1 / 1000000)) $(($1 / 1000 % 1000)); }

# A display with no server.
absent=99
while [[ -e "/tmp/.X11-unix/X$absent" ]]; do absent=$((absent + 1)); done

# Starts Xvfb with the given options on a free display and sets server_pid
# and server_display to its pid and number.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$work/display" 2>>"$work/xvfb.log" &
  server_pid=$!
  pids+=("$server_pid")
  wait_for 60 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  server_display="$(head -n1 "$work/display")"
}

# An X server that lets in only clients with its cookie, which the program lacks.
xauth -q -f "$work/server-cookie" add ":0" . "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')" 2>/dev/null
start_xvfb -auth "$work/server-cookie"
refusing="$server_display"
# An X server that takes connections and answers nothing.
start_xvfb
stopped="$server_display" stopped_pid="$server_pid"
kill -STOP "$stopped_pid"
trap 'kill -CONT "$stopped_pid" 2>/dev/null || true; end_session' EXIT

# A compositor that accepts nobody, and one that hangs up on everyone.
mkdir -m 700 "$work/runtime"
for kind in stalled hangs-up; do
  mode=never-accepts
  [[ "$kind" == stalled ]] || mode="$kind"
  perl "$here/../support/fake_compositor.pl" "$mode" "$work/runtime/wayland-$kind" 2>>"$work/compositor.log" &
  pids+=($!)
  wait_for 10 test -S "$work/runtime/wayland-$kind" || fail "the compositor that $mode did not start: $(cat "$work/compositor.log")"
done

# Environment (on top of one with no display variable at all) | the displays the line names | least seconds
rows=(
  "|DISPLAY not set, WAYLAND_DISPLAY not set|0"
  "DISPLAY=:$absent|DISPLAY=\":$absent\", WAYLAND_DISPLAY not set|0"
  "DISPLAY=|DISPLAY not set, WAYLAND_DISPLAY not set|0"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$absent|DISPLAY=\":$absent\"|0"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$refusing XAUTHORITY=$work/no-cookie|DISPLAY=\":$refusing\"|0"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$stopped|DISPLAY=\":$stopped\"|2"
  "DISPLAY=:$stopped|DISPLAY=\":$stopped\", WAYLAND_DISPLAY not set|2"
  "WAYLAND_DISPLAY=$work/no-compositor|DISPLAY not set, WAYLAND_DISPLAY=\"$work/no-compositor\"|0"
  "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work DISPLAY=:$absent|DISPLAY=\":$absent\", WAYLAND_DISPLAY not set|0"
  "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-5|WAYLAND_DISPLAY=\"wayland-5\"|0"
  "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-stalled|WAYLAND_DISPLAY=\"wayland-stalled\"|2"
  "XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-hangs-up|DISPLAY not set, WAYLAND_DISPLAY=\"wayland-hangs-up\"|0"
  "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=99|WAYLAND_SOCKET=\"99\"|0"
  "QT_QPA_PLATFORM=xcb;wayland DISPLAY=:$refusing XAUTHORITY=/dev/null WAYLAND_DISPLAY=$work/runtime/wayland-stalled|DISPLAY=\":$refusing\", WAYLAND_DISPLAY=\"$work/runtime/wayland-stalled\"|2"
)

without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR)

for row in "${rows[@]}"; do
  IFS='|' read -r environment displays least <<<"$row"
  read -r -a variables <<<"$environment"
  expected="seven: a graphical session is needed, and no display could be opened ($displays)"
  status=0
  started="$(microseconds_now)"
  timeout 30 "${without_display[@]}" "${variables[@]}" "$program" >"$work/out.log" 2>"$work/err.log" || status=$?
  took=$(($(microseconds_now) - started))
  ((status == 1)) || fail "$environment: exit code $status, not 1 after $(in_seconds "$took") s: $(cat "$work/err.log")"
  [[ ! -s "$work/out.log" ]] || fail "$environment: wrote to standard output: $(cat "$work/out.log")"
  [[ "$(cat "$work/err.log")" == "$expected" ]] || fail "$environment: wrote \"$(cat "$work/err.log")\", not \"$expected\""
  ((took >= least * 1000000 && took <= (least + 3) * 1000000)) ||
    fail "$environment: took $(in_seconds "$took") s, not $least to $((least + 3)) s"
  echo "$environment: exit code 1 after $(in_seconds "$took") s: $expected"
done

# Qt's own platforms stay Qt's: with vnc, which needs no display, the program
# gets past the check and Qt listens on the port.
port=$((20000 + RANDOM % 20000))
while ss -ltnH "sport = :$port" | grep -q .; do port=$((port + 1)); done
start_program "${without_display[@]}" QT_QPA_PLATFORM="vnc:port=$port" "$program"
wait_for 30 sh -c "ss -ltnH 'sport = :$port' | grep -q ." ||
  fail "QT_QPA_PLATFORM=vnc: nothing listens on port $port: $(cat "$work/program.log")"
kill -0 "$program_pid" || fail "QT_QPA_PLATFORM=vnc: the program ended: $(cat "$work/program.log")"
echo "QT_QPA_PLATFORM=vnc:port=$port and no display: the program runs, Qt listens"
kill "$program_pid"
wait_for_program_end 10 || fail "the program on vnc did not end when asked to"

# A Wayland session whose compositor is gone, and an X display that works:
# the program opens X.
start_x_session
start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/runtime" "$program"
find_form1 30 "$work/program.log"
echo "XDG_SESSION_TYPE=wayland, no compositor, DISPLAY=$DISPLAY: Form1 is up"
close_form1

# A Wayland session with a compositor that answers, and an X display: X,
# whatever Qt's own default would be (Qt 6.4 and 6.8 try Wayland first in
# such a session, and this compositor dies under Qt). Without X, the same
# compositor is the platform: Qt's own line says it broke.
perl "$here/../support/fake_compositor.pl" dies-at-start "$work/runtime/wayland-0" 2>>"$work/compositor.log" &
pids+=($!)
wait_for 10 test -S "$work/runtime/wayland-0" || fail "the compositor did not start: $(cat "$work/compositor.log")"
start_program env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-0 "$program"
find_form1 30 "$work/program.log"
echo "XDG_SESSION_TYPE=wayland, a compositor that answers, DISPLAY=$DISPLAY: Form1 is up on X"
close_form1
status=0
timeout 30 "${without_display[@]}" XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/out.log" 2>"$work/err.log" || status=$?
expect_wayland_broke "no X display, wayland-0 that dies under Qt" "$status" "$work/err.log"
echo "no X display, and wayland-0 that answers: Qt was given Wayland, and says it broke"
