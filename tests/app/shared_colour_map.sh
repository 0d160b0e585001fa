#!/usr/bin/env bash
# The real program on an 8-bit PseudoColor screen under openbox leaves the
# screen's shared colour map to the other clients: Xvfb's default map has 256
# cells, of which openbox leaves about 150 free. A probe of the test's own,
# another client with nothing of the program's code, counts the free cells
# and asks for a colour, as any client would.
#
# - Started and drawn, the program holds its window's own colours in the
#   shared map (the window colour shows exactly through it) and takes at most
#   as many cells as the window has colours of its own: those its controls
#   are drawn in (the window colour, the digits' red, the banner's yellow,
#   the text's black) and those of the style's scheme (the buttons' face,
#   light, midlight, mid, dark, shadow and caption, the highlight and its
#   text, base and text, the tool-tip's background and text), of which
#   some are one colour: 16 at most. Black and white the map holds already.
# - While it runs another client still gets a new colour: the probe's
#   #123456 before a win and after it, and before the win xsetroot's
#   #654321, which the root then shows.
# - The picture's 226 colours do not fit beside the others, so the win moves
#   the program's windows to a colour map of their own, and the cells it
#   took in the shared map are given back: the free cells are as before the
#   program started, less the cell xsetroot keeps for the root.
# - Closed, the program ends with exit code 0 and the count stays as it was.
#
#   shared_colour_map.sh PROGRAM COLOUR_MAP_PROBE
set -euo pipefail

program="$1"
probe="$2"
most_window_cells=16

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session

mkdir -p "$work/fb"
start_x_session 1280x1024x8 -fbdir "$work/fb"
default_visual="$(xdpyinfo | sed -n 's/^ *default visual id: *//p')"
grep -A3 "^ *visual id: *$default_visual\$" <(xdpyinfo) | grep -q 'class: *PseudoColor' ||
  fail "Xvfb's default visual is not PseudoColor"

free_cells() {
  "$probe" free
}
# The colour the screen shows at (X, Y) of Form1's client area, read through
# the shared map.
shown_in_shared_map() {
  local x y
  read -r x y _ <<<"$(window_geometry "$window")"
  "$probe" root $((x + $1)) $((y + $2))
}
# Another client asks the shared map for a colour it holds no cell of yet.
another_client_allocates() {
  local answer
  answer="$("$probe" alloc 123456)" || fail "$1: the shared map refused another client's #123456 ($answer)"
  echo "$1: another client got #123456: $answer"
}
# Image1's box, 441x321 at (384, 128), as the screen shows it through the
# map it has installed, has many colours once the photograph is in it.
picture_shown() {
  local x y
  read -r x y _ <<<"$(window_geometry "$window")"
  (($(convert "xwd:$work/fb/Xvfb_screen0" -crop "385x321+$((x + 440))+$((y + 128))" +repage -unique-colors txt:- |
    grep -c '^[0-9]') > 20))
}
# The colour map of the window xwininfo's options $@ name.
colour_map_of() {
  xwininfo "$@" | sed -n 's/^ *Colormap: *\(0x[0-9a-f]*\).*/\1/p'
}

# openbox takes a colour of its own the first time it frames a window, and
# keeps it: a window of xmessage's is framed and closed first, so that what
# the shared map has free before the program is what the desktop leaves it.
xmessage -name colour-map-probe 'a first window' >/dev/null 2>&1 &
pids+=($!)
first_window_framed() {
  local id
  id="$(xwininfo -name colour-map-probe | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')" &&
    xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '='
}
wait_for 20 first_window_framed || fail "openbox did not frame xmessage's window"
kill "${pids[-1]}"
wait_for 10 sh -c '! xwininfo -name colour-map-probe' || fail "xmessage's window stays"

before="$(free_cells)"
((before > 100)) || fail "only $before cells of the shared map are free before the program starts"
echo "before the program: $before free cells in the shared map"

xdotool mousemove 0 0
QT_QPA_PLATFORM=xcb start_program "$program"
fail_log="$work/program.log"
find_form1 30 "$work/program.log"
activate_form1
# A patch of the window between the buttons and the picture.
window_colour_shown() {
  [[ "$(shown_in_shared_map 300 200)" == "$window_colour" ]]
}
wait_for 20 window_colour_shown ||
  fail "at start the window colour is $(shown_in_shared_map 300 200) in the shared map, not $window_colour"
root_map="$(colour_map_of -root)"
[[ "$(colour_map_of -id "$window")" == "$root_map" ]] || fail "at start Form1 does not use the shared map $root_map"

started="$(free_cells)"
taken=$((before - started))
((taken >= 1 && taken <= most_window_cells)) ||
  fail "at start the program took $taken cells of the shared map ($before free before, $started after), not 1 to $most_window_cells"
echo "at start: $started free cells; the program took $taken, its window colour $window_colour shown through the shared map"

another_client_allocates "at start"
xsetroot -solid '#654321' || fail "xsetroot could not set the root to #654321 while the program runs"
root_colour="$("$probe" root 2 2)"
[[ "$root_colour" == "#654321" ]] || fail "after xsetroot -solid '#654321' the root shows $root_colour"
kept_by_xsetroot=$((started - $(free_cells)))
echo "xsetroot set the root to #654321, which it shows; xsetroot keeps $kept_by_xsetroot cell"

activate_form1
press_return_until_a_win 1 picture_shown || fail "no picture after $presses spins"
echo "the picture shows after $presses spins"
own_map="$(colour_map_of -id "$window")"
[[ -n "$own_map" && "$own_map" != "$root_map" ]] || fail "after the win Form1's colour map is $own_map, the shared one"

after_win="$(free_cells)"
((after_win == before - kept_by_xsetroot)) ||
  fail "after the win $after_win cells of the shared map are free, not the $before before the program less xsetroot's $kept_by_xsetroot"
echo "after the win Form1 has its own map $own_map; the shared map has $after_win free cells again"
another_client_allocates "after the win"

xdotool mousemove 0 0
close_form1
fail_log=
((($(free_cells)) == after_win)) || fail "after the program ended the shared map has $(free_cells) free cells, not $after_win"
echo "after the program ended: $after_win free cells"
