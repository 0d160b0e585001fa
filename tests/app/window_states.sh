#!/usr/bin/env bash
# The real program under a real X server and window manager, walked through
# its states: spun until the picture shows, the picture hidden with the
# keyboard and hidden again, spun until it shows again, then made smaller and
# maximised through openbox. After each step the screen is read back: the
# picture's box (the picture, or the window colour outside the banner), the
# banner over the box's lower-left corner, and scroll bars only when the
# window is smaller than its controls.
#
#   window_states.sh PROGRAM

set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_form1 "$program"
activate_form1

shot() {
  import -window "$window" "$work/shot.png"
}

# Image1 is 441x321 at (384, 128); the banner Label4 begins at (8, 296) and
# is 38 pixels high, so Image1's box below y = 334 is the picture's alone.
# A sample well inside it shows the picture or the window colour.
picture_shown() {
  shot && [[ "$(count_colour "$work/shot.png" "$window_colour" 200x100+500+340)" -lt 100 ]]
}
picture_hidden() {
  shot && [[ "$(count_colour "$work/shot.png" "$window_colour" 441x115+384+334)" -eq $((441 * 115)) ]]
}

# The banner's pixels over the picture's box: red text on yellow, full red
# and no blue; none of them the picture's or the window's.
banner_over_picture() {
  local off
  off="$(convert "$work/shot.png" -crop 40x38+384+296 +repage txt:- | awk 'NR > 1 && $0 !~ / #FF[0-9A-F][0-9A-F]00 / { n++ } END { print n + 0 }')"
  [[ "$off" -eq 0 ]] || fail "$off pixels of the banner's part over Image1 are not the banner's ($1)"
}

press_return_until_a_win 1 picture_shown || fail "no picture in Image1's box after $presses spins"
banner_over_picture "after the winning spin"
echo "the picture shows after $presses spins, under the banner"

# Tab moves the focus to Button2; Return presses it.
xdotool key Tab Return
wait_for 5 picture_hidden || fail "Image1's box is not the window colour after hiding"
banner_over_picture "after hiding"
cp "$work/shot.png" "$work/hidden.png"
echo "hidden: the window colour in Image1's box, the banner kept"

# Pressing it again changes nothing on the screen. The program handles keys
# in turn, so the focus seen leaving Button2 after shift+Tab says the Return
# before it has been handled; with the focus back on Button2 the window must
# come to look as it did before that Return.
differing_from_hidden() {
  shot || return 1
  differing_pixels "$work/hidden.png" "$work/shot.png"
}
focus_left_button2() {
  local differing
  differing="$(differing_from_hidden)" && [[ -n "$differing" && "$differing" != 0 ]]
}
looks_as_hidden() { [[ "$(differing_from_hidden)" == 0 ]]; }
xdotool key Return shift+Tab
wait_for 5 focus_left_button2 || fail "the focus did not leave Button2 after hiding again"
xdotool key Tab
wait_for 5 looks_as_hidden || fail "hiding again changed $(differing_from_hidden) pixels"
echo "hidden again: nothing changed"

# Back to Button1, and spin until the picture shows again.
xdotool key shift+Tab
press_return_until_a_win 1 picture_shown || fail "no picture after hiding and $presses spins"
banner_over_picture "after the second win"
echo "shown again after $presses spins"

# A strip along the client area's right edge and one along its bottom edge,
# where scroll bars would be: the number of pixels in them that are not the
# window colour.
read -r _ _ client_width client_height <<<"$(window_geometry "$window")"
not_window_colour_at_edges() {
  local width height right bottom
  read -r _ _ width height <<<"$(window_geometry "$window")"
  shot
  right=$((4 * (height - 20) - $(count_colour "$work/shot.png" "$window_colour" "4x$((height - 20))+$((width - 6))+0")))
  bottom=$(((width - 20) * 4 - $(count_colour "$work/shot.png" "$window_colour" "$((width - 20))x4+0+$((height - 6))")))
  echo "$right $bottom"
}
read -r right bottom <<<"$(not_window_colour_at_edges)"
((right == 0 && bottom == 0)) || fail "at its own size ${client_width}x${client_height} the window shows bars (edges: $right, $bottom)"
echo "own size ${client_width}x${client_height}: no scroll bars"

# Smaller than its controls need (846x449 with the picture shown): both bars.
# At 370x280 the strips would show only the window colour without them:
# the right one lies between Button2 and Image1, the bottom one between
# Button2 and the banner.
xdotool windowsize "$window" 370 280
wait_for 10 sh -c "xwininfo -id $window | grep -q 'Width: 370'" || fail "openbox did not make Form1 370 wide"
bars_shown() {
  local right bottom
  read -r right bottom <<<"$(not_window_colour_at_edges)"
  ((right > 0 && bottom > 0))
}
wait_for 10 bars_shown || fail "no scroll bars at 370x280: $(not_window_colour_at_edges)"
echo "smaller, 370x280: scroll bars at the right and bottom edges"

# Maximised by the window manager: the screen is larger than the controls, so no bars,
# and the picture is where it was.
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for 10 sh -c "xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED_HORZ" || fail "openbox did not maximise Form1"
no_bars() {
  local right bottom width
  read -r _ _ width _ <<<"$(window_geometry "$window")"
  ((width > 1000)) || return 1
  read -r right bottom <<<"$(not_window_colour_at_edges)"
  ((right == 0 && bottom == 0))
}
wait_for 10 no_bars || fail "bars remain when maximised to $(window_geometry "$window"): $(not_window_colour_at_edges)"
picture_shown || fail "the picture is not in Image1's box when maximised"
banner_over_picture "maximised"
echo "maximised to $(window_geometry "$window" | cut -d' ' -f3,4): no bars, the picture in its box under the banner"

close_form1
