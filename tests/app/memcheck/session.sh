#!/usr/bin/env bash
# The real program under valgrind's memcheck in a real X server, driven as a
# person would: Return until the prize picture shows, Tab and Return to hide
# it, Shift+Tab and Return to spin again, then Alt+F4 to close the window.
# Passes when valgrind finds no invalid access and no block definitely lost
# (other than those qt-and-fonts.supp names) and the program exits with 0.
#
#   session.sh PROGRAM [LOG]
#
# LOG keeps valgrind's report (a scratch file otherwise). Every wait has a
# bound, generous because the program runs some thirty times slower there.
set -euo pipefail

program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=SCRIPTDIR/../../support/xsession.sh
source "$here/../../support/xsession.sh"
begin_session
log="${2:-$work/valgrind.log}"
fail_log="$log"
poll_interval=0.2

start_x_session

# With no session bus to reach, libdbus would fork a copy of the program to
# start one, and valgrind would report on that copy too.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" QT_QPA_PLATFORM=xcb start_program valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 \
  --suppressions="$here/qt-and-fonts.supp" --gen-suppressions=all --log-file="$log" \
  "$program"
find_form1 300
wait_for 60 xdotool windowactivate --sync "$window" || fail "Form1 could not be activated"

# One pixel of the client area as ImageMagick spells it, e.g. "#A6CAF0".
pixel() {
  import -window "$window" -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\) .*/\1/p'
}
# The middle of Image1's box, clear of the labels and the banner, against a
# spot of bare window.
picture_shown() {
  local middle bare
  middle="$(pixel 604 288)"
  bare="$(pixel 300 10)"
  [[ -n "$middle" && -n "$bare" && "$middle" != "$bare" ]]
}
picture_hidden() {
  local middle bare
  middle="$(pixel 604 288)"
  bare="$(pixel 300 10)"
  [[ -n "$middle" && "$middle" == "$bare" ]]
}

wait_for 120 picture_hidden || fail "the window never showed its bare colour"
press_return_until_a_win 10 picture_shown || fail "no picture after $presses presses of Return"
echo "the picture showed after $presses presses of Return"

xdotool key Tab Return
wait_for 60 picture_hidden || fail "Tab and Return did not hide the picture"
xdotool key shift+Tab Return
# The spin's digits cannot be foreseen; the window only has to take the keys.
sleep 5

xdotool key alt+F4
wait_for_program_end 300 || fail "the program did not end after Alt+F4"

grep -E 'ERROR SUMMARY|LEAK SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed:' "$log" | sed 's/^==[0-9]*== //'
((program_status == 0)) || fail "valgrind and the program ended with status $program_status (99: memcheck found errors)"
