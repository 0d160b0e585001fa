#!/usr/bin/env bash
# The real program without a display to open: for each row of environment
# below it must end at once with exit code 1 (not killed by a signal, so no
# core) and write exactly one line, which says a graphical session is
# needed and names the display it tried. Then the two ways it must still
# start: on a platform of Qt's that needs no display, and on X after a
# Wayland display that is missing. (Platforms that fail with a display to
# open, eglfs among them, are platform_failures.sh's.)
#
#   no_display.sh PROGRAM
set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session

# A display with no server.
absent=99
while [[ -e "/tmp/.X11-unix/X$absent" ]]; do absent=$((absent + 1)); done

# Environment (on top of one with no display variable at all) | what the line must say
rows=(
  "|(DISPLAY not set, WAYLAND_DISPLAY not set)"
  "DISPLAY=:$absent|(DISPLAY=\":$absent\", WAYLAND_DISPLAY not set)"
  "DISPLAY=|(DISPLAY not set, WAYLAND_DISPLAY not set)"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$absent|(DISPLAY=\":$absent\", WAYLAND_DISPLAY not set)"
  "WAYLAND_DISPLAY=$work/no-compositor|(DISPLAY not set, WAYLAND_DISPLAY=\"$work/no-compositor\")"
  "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work DISPLAY=:$absent|(DISPLAY=\":$absent\", WAYLAND_DISPLAY not set)"
  "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-5|(DISPLAY not set, WAYLAND_DISPLAY=\"wayland-5\")"
)

without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR)

for row in "${rows[@]}"; do
  read -r -a variables <<<"${row%%|*}"
  expected="${row#*|}"
  status=0
  timeout 30 "${without_display[@]}" "${variables[@]}" "$program" >"$work/out.log" 2>"$work/err.log" || status=$?
  ((status == 1)) || fail "${row%%|*}: exit code $status, not 1: $(cat "$work/err.log")"
  [[ ! -s "$work/out.log" ]] || fail "${row%%|*}: wrote to standard output: $(cat "$work/out.log")"
  (($(wc -l <"$work/err.log") == 1)) || fail "${row%%|*}: not one line: $(cat "$work/err.log")"
  line="$(cat "$work/err.log")"
  [[ "$line" == "seven: a graphical session is needed, and no display could be opened "* ]] || fail "${row%%|*}: $line"
  [[ "$line" == *"$expected"* ]] || fail "${row%%|*}: \"$line\" does not say: $expected"
  echo "${row%%|*}: exit code 1: $line"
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
# Qt tries Wayland first, then opens X.
start_x_session
mkdir -m 700 "$work/runtime"
start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/runtime" "$program"
find_form1 30 "$work/program.log"
echo "XDG_SESSION_TYPE=wayland, no compositor, DISPLAY=$DISPLAY: Form1 is up"
close_form1
