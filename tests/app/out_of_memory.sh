#!/usr/bin/env bash
# The real program on a machine short of memory. A preloaded library refuses
# every anonymous mapping of 15 MB or more, so the raster of the prize
# picture (2592 x 1944 pixels of three bytes, 15,116,544 bytes) cannot be had.
# Spun until a seven comes, the program must report the failure in one error
# box, captioned with its title and saying "std::bad_alloc.", and live on:
# after OK, Image1's box is black (nothing was decoded); hiding the picture,
# winning again, and having the whole window painted anew (minimised and
# restored) give no second box and no second try at the raster; closing the
# window gives exit code 0. The boxes are read as a screen reader reads them,
# through AT-SPI, on a session bus and an accessibility bus of the script's own.
#
#   out_of_memory.sh PROGRAM REFUSAL_LIBRARY
set -euo pipefail

# The accessibility bus puts its socket in XDG_RUNTIME_DIR (else in one
# folder under HOME), so each run gets a runtime folder of its own as well.
if [[ -z "${SEVEN_OWN_SESSION_BUS:-}" ]]; then
  runtime="$(mktemp -d)"
  status=0
  XDG_RUNTIME_DIR="$runtime" SEVEN_OWN_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi

program="$1"
refusal="$2"
refused_from=15000000
# Debian's Python, which has pyatspi, whatever python3 comes first in PATH.
error_boxes=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/error_boxes.py")

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

timeout 30 "${error_boxes[@]}" || fail "no accessibility bus"
LD_PRELOAD="$refusal" SEVEN_REFUSE_MAPS_FROM="$refused_from" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
  start_program "$program"
fail_log="$work/program.log"
find_form1 30 "$work/program.log"
wait_for_outer_box "192,114 870x500"
activate_form1

alive() {
  kill -0 "$program_pid" 2>/dev/null && return 0
  local status=0
  wait "$program_pid" || status=$?
  fail "the program ended $1, with status $status (a signal is 128 and more)"
}
# The program's dialogs that X shows; sets boxes.
shown_dialogs() {
  local id
  boxes=()
  for id in $(xdotool search --onlyvisible --name '^seven$' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      boxes+=("$id")
    fi
  done
}
# Also true once the program has ended, which ends the spinning.
box_shown() {
  kill -0 "$program_pid" 2>/dev/null || return 0
  shown_dialogs
  ((${#boxes[@]} > 0))
}
no_box() {
  shown_dialogs
  ((${#boxes[@]} == 0))
}
# The error boxes that a screen reader finds, one line each: title, tab, text.
read_boxes() {
  timeout 10 "${error_boxes[@]}" seven >"$work/boxes.txt" 2>"$work/atspi.log" ||
    fail "cannot read the error boxes through AT-SPI: $(cat "$work/atspi.log")"
  box_count="$(wc -l <"$work/boxes.txt")"
}
# After the paint that a step gives, the failure's report, were it made, is
# queued to come at once: a second box would be up within this time.
settle=1.5
expect_no_second_box() {
  sleep "$settle"
  alive "$1"
  shown_dialogs
  read_boxes
  ((${#boxes[@]} == 0 && box_count == 0)) || fail "an error box came again $1: $(cat "$work/boxes.txt")"
  echo "no error box within $settle s $1; the program lives"
}
refusals() {
  grep -c '^LargeMapRefusal: refused' "$work/program.log" || true
}

# Image1's box, 441x321 at (384, 128), above the banner's row at 296: black
# when the picture shows with nothing decoded, the window colour when hidden.
picture_area=441x168+384+128
shot_count() {
  import -window "$window" "$work/shot.png" && count_colour "$work/shot.png" "$1" "$picture_area"
}
area_is() {
  [[ "$(shot_count "$1")" -eq $((441 * 168)) ]]
}

# Return spins until a seven comes.
press_return_until_a_win 2 box_shown || fail "no error box after $presses spins"
alive "before any error box"
echo "an error box after $presses spins"
((${#boxes[@]} == 1)) || fail "${#boxes[@]} dialogs at once"
# The accessibility tree follows the window within moments.
wait_for 10 sh -c "$(printf '%q ' "${error_boxes[@]}") seven | grep -q ." || fail "AT-SPI finds no error box"
read_boxes
((box_count == 1)) || fail "$box_count error boxes at once: $(cat "$work/boxes.txt")"
(($(refusals) == 1)) || fail "$(refusals) mappings refused, not the raster's one: $(cat "$work/program.log")"
IFS=$'\t' read -r title text <"$work/boxes.txt"
[[ "$title" == "seven" && "$text" == "std::bad_alloc." ]] ||
  fail "the error box says \"$text\" under the title \"$title\", not \"std::bad_alloc.\" under \"seven\""
echo "the error box, titled \"$title\", says \"$text\""

# OK is the box's default button.
xdotool key Return
wait_for 10 no_box || fail "the error box did not close on Return"
alive "after the error box closed"
wait_for 10 area_is '#000000' || fail "Image1's box is not black after the failed decode: $(shot_count '#000000') black pixels"
echo "Image1's box is black: nothing was decoded"
expect_no_second_box "after the box closed"

# Button2, 177 wide at (48, 184), hides the picture.
xdotool mousemove --window "$window" 136 210 click 1
wait_for 10 area_is "$window_colour" || fail "the picture did not hide on Button2"
expect_no_second_box "after hiding the picture"

# Button1 at (48, 56) takes the focus back, and spins; Return spins on.
xdotool mousemove --window "$window" 120 88 click 1
press_return_until_a_win 2 area_is '#000000' || fail "Image1's box is not black after $((presses + 1)) more spins"
echo "shown again after $((presses + 1)) more spins, black"
expect_no_second_box "after showing the picture again"

# The whole window painted anew.
xdotool windowminimize --sync "$window"
activate_form1
wait_for 10 area_is '#000000' || fail "Image1's box is not black after the window was restored"
expect_no_second_box "after the window was minimised and restored"
(($(refusals) == 1)) || fail "$(refusals) mappings refused: the raster was tried again"

close_form1
