#!/usr/bin/env bash
# The real program on X screens of 8 bits a pixel under openbox: Xvfb's
# default PseudoColor screen (a colour map of 256 cells) and a TrueColor one
# (-cc 4, three bits of red, three of green, two of blue). On each, the
# in-process check of the picture's decoding runs first; then the window must
# show the window colour, the yellow banner, the buttons with their captions,
# red digits after Return and the photograph after a win, and Label1's
# tool-tip must be drawn; nothing about painting may reach the log, and
# closing the window gives exit code 0. Screenshots are of the whole screen,
# read by ImageMagick through the screen's default colour map, the one the
# desktop shows, then cut to the window.
#
#   eight_bit_screen.sh PROGRAM EIGHT_BIT_TEST [SCREENSHOT_DIR]
set -euo pipefail

program="$1"
in_process_test="$2"
screenshots="${3:-}"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session

# The screen where window $1 lies, into picture $2.
shoot() {
  local info
  info="$(xwininfo -id "$1")" || return 1
  import -window root -depth 8 -crop "$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")+$(
    sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")+$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" +repage "$2"
}
# Two shots in a row the same: the window has been placed and painted.
settled_shot() {
  shoot "$window" "$work/previous.png" && sleep 0.2 && shoot "$window" "$1" &&
    [[ "$(compare -metric AE "$work/previous.png" "$1" null: 2>&1 || true)" == "0" ]]
}
# The pixels darker than 40 % grey in the box $2 of picture $1.
dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 40% txt:- | grep -c ' #000000 ' || true
}
colours_in() {
  convert "$1" -crop "$2" +repage -unique-colors txt:- | grep -c '^[0-9]' || true
}
# The program's window other than Form1 that is shown, narrower than 300: the tool-tip.
tool_tip() {
  local id
  for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "seven": ("seven" "seven")  \([0-9]*\)x.*/\1 \2/p' |
    awk '$2 < 300 { print $1 }'); do
    if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

for screen in "PseudoColor" "TrueColor -cc 4"; do
  read -r class options <<<"$screen"
  # shellcheck disable=SC2086 # the options are words for Xvfb
  start_x_session 1280x1024x8 $options
  default_visual="$(xdpyinfo | sed -n 's/^ *default visual id: *//p')"
  visual="$(xdpyinfo | grep -A3 "^ *visual id: *$default_visual\$")"
  grep -q "class: *$class" <<<"$visual" && grep -q 'depth: *8 planes' <<<"$visual" ||
    fail "$class: Xvfb's default visual is not $class of 8 planes: $visual"

  QT_QPA_PLATFORM=xcb timeout 120 "$in_process_test" >"$work/in-process.log" 2>&1 ||
    fail "$class: the in-process check failed: $(cat "$work/in-process.log")"
  echo "$class: $(grep -c '^\[       OK' "$work/in-process.log") in-process checks passed"

  xdotool mousemove 0 0
  QT_QPA_PLATFORM=xcb start_program "$program"
  fail_log="$work/program.log"
  find_form1 30 "$work/program.log"
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "$class: openbox gave Form1 no frame"
  xdotool windowactivate --sync "$window"
  # Until its first paint the window is black; drawn, under 2 % of it is.
  drawn_and_settled() {
    settled_shot "$work/start.png" || return 1
    client="$(identify -format '%wx%h' "$work/start.png")"
    black="$(count_colour "$work/start.png" '#000000' "$client+0+0")"
    ((black * 50 < ${client%x*} * ${client#*x}))
  }
  black=unknown client=unknown
  wait_for 20 drawn_and_settled || fail "$class: after 20 s $black black pixels in the $client client area"
  window_colour="$(convert "$work/start.png" -crop 50x50+300+200 +repage -unique-colors txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p')"
  [[ "$window_colour" =~ ^#[0-9A-F]{6}$ && "$window_colour" != "#000000" ]] ||
    fail "$class: the window colour is not one colour other than black: $window_colour"
  # Label4's box, 415x38 at (8, 296): the yellow banner.
  yellow="$(count_colour "$work/start.png" '#FFFF00' 415x38+8+296)"
  ((yellow > 7000)) || fail "$class: only $yellow yellow pixels in Label4's box"
  # Button1, 145x65 at (48, 56): a face that is neither black nor the window
  # colour, with its dark caption in the middle.
  face="$(convert "$work/start.png" -crop 100x10+70+62 +repage -format '%c' histogram:info:- | sort -rn |
    sed -n '1s/.* \(#[0-9A-F]\{6\}\) .*/\1/p')"
  [[ -n "$face" && "$face" != "#000000" && "$face" != "$window_colour" ]] || fail "$class: Button1's face is $face"
  caption="$(dark_pixels "$work/start.png" 100x20+70+78)"
  ((caption > 50 && caption < 600)) || fail "$class: $caption dark pixels of 2000 where Button1's caption is"
  echo "$class: window colour $window_colour, $yellow yellow banner pixels, Button1's face $face with $caption caption pixels"

  xdotool key Return
  red_digit() {
    shoot "$window" "$work/spin.png" && (($(count_colour "$work/spin.png" '#FF0000' 100x121+408+0) > 50))
  }
  wait_for 10 red_digit || fail "$class: no red digit in Label1 after Return"

  # Image1's box, 441x321 at (384, 128): a photograph has many colours.
  picture_shown() {
    shoot "$window" "$work/win.png" && (($(colours_in "$work/win.png" 441x321+384+128) > 40))
  }
  spins=1
  until picture_shown; do
    ((spins < 80)) || fail "$class: no picture after $spins spins"
    xdotool key Return
    sleep 0.3
    spins=$((spins + 1))
  done
  echo "$class: red digits after Return; the picture, in $(colours_in "$work/win.png" 441x321+384+128) colours, after $spins spins"

  # The pointer goes onto Label1 in steps, as a hand moves it.
  read -r x y <<<"$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
  for step in 0 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove $((x + 300 + step * 15)) $((y + 200 - step * 14))
    sleep 0.05
  done
  wait_for 10 tool_tip || fail "$class: no tool-tip over Label1"
  tip="$(tool_tip)"
  sleep 0.3
  shoot "$tip" "$work/tip.png"
  tip_box="$(identify -format '%wx%h' "$work/tip.png")"
  tip_pixels=$((${tip_box%x*} * ${tip_box#*x}))
  tip_dark="$(dark_pixels "$work/tip.png" "$tip_box+0+0")"
  ((tip_dark > 0 && tip_dark * 2 < tip_pixels)) || fail "$class: the $tip_box tool-tip has $tip_dark dark pixels"
  echo "$class: the $tip_box tool-tip is drawn, $tip_dark of its pixels dark"

  if [[ -n "$screenshots" ]]; then
    cp "$work/win.png" "$screenshots/eight-bit-${class,,}.png"
  fi
  if grep -n -i 'painter\|paint device\|paintEngine' "$work/program.log"; then
    fail "$class: the log speaks of painting"
  fi
  xdotool mousemove 0 0
  close_form1
  fail_log=
  stop_started_processes
  pids=()
done
