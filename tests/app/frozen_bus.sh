#!/usr/bin/env bash
# The real program with a frozen session bus: a dbus-daemon of the test's
# own, listening on a socket of the given kind, is stopped with SIGSTOP, so
# the kernel still takes connections to it and nobody answers. Form1 must be
# mapped within 15 s (without a bound of its own, Qt's accessibility bridge
# waited on such a bus for good: no window in 290 s), spins must still draw
# digits and show the picture, and closing the window must end the program
# with exit code 0, all while the bus stays frozen.
#
#   frozen_bus.sh PROGRAM path|abstract
set -euo pipefail

program="$1"
kind="$2"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

case "$kind" in
  path) address="unix:path=$work/bus-socket" ;;
  abstract) address="unix:abstract=seven-frozen-bus-$$-$RANDOM" ;;
  *) fail "the socket kind is path or abstract, not $kind" ;;
esac
dbus-daemon --session --nofork --address="$address" --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
bus_pid=$!
pids+=("$bus_pid")
wait_for 10 test -s "$work/bus" || fail "the session bus did not start: $(cat "$work/dbus.log")"
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# It answers before it is stopped.
dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null ||
  fail "the session bus does not answer even before it is stopped"
kill -STOP "$bus_pid"
trap 'kill -CONT "$bus_pid" 2>/dev/null || true; end_session' EXIT
echo "session bus $DBUS_SESSION_BUS_ADDRESS stopped"

started=$SECONDS
QT_QPA_PLATFORM=xcb start_program "$program"
wait_for 15 xwininfo -name Form1 || fail "no window named Form1 within 15 s on the frozen bus: $(cat "$work/program.log")"
find_form1 1
# Mapped, not only made: the window manager frames it.
wait_for_outer_box "192,114 870x500"
echo "Form1 mapped and framed after $((SECONDS - started)) s"
activate_form1

# Image1's box at (384, 128): once it shows the picture it is no longer the window colour.
digits_drawn() {
  import -window "$window" "$work/shot.png" && [[ "$(count_colour "$work/shot.png" "$digit_colour" 100x121+408+0)" -gt 50 ]]
}
picture_shown() {
  import -window "$window" "$work/shot.png" && [[ "$(count_colour "$work/shot.png" "$window_colour" 40x40+600+300)" -lt 100 ]]
}
xdotool key Return
wait_for 10 digits_drawn || fail "no digit drawn in Label1 after Return"
press_return_until_a_win 1 picture_shown || fail "no picture in Image1's box after $presses more spins"
echo "digits drawn, and the picture after $presses more spins"

grep -Eq "^State:[[:space:]]+T" "/proc/$bus_pid/status" || fail "the session bus is no longer stopped"
close_form1
