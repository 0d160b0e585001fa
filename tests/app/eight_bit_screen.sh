#!/usr/bin/env bash
# The real program on X screens of 8 bits a pixel under openbox, one of each
# kind: PseudoColor (Xvfb's default: a colour map of 256 cells, of which
# openbox leaves about 150), TrueColor (-cc 4: three bits of red, three of
# green, two of blue), GrayScale (-cc 1: a map of 256 grey cells) and
# StaticGray (-cc 0: 256 fixed greys). On each, the in-process check runs
# first; then the window must show, in the exact colours of the table below,
# the window colour, the yellow banner, the red digits after Return and,
# over the photograph after a win, the banner and the digits again,
# Label1's tool-tip on its background, and after Button2 the window colour
# where the picture was, and all of it again once iconified and restored;
# the buttons must have a face and a caption; nothing about painting may reach the log, and closing the window
# gives exit code 0.
#
# On PseudoColor the photograph must be shown in its own palette: every
# colour of Image1's box (the banner's corner left out) is one of the 236
# that djpeg's own two-pass quantiser chooses with the program's settings
# (djpeg -colors 236 -dither fs -dct float; its smooth upsampling and block
# smoothing are on by default, as the program sets them), and at least 200
# of them show: averaged into the palette, the 441 x 321 box uses about 214
# (a fixed colour cube gave about 61, and picking whole pixels about 70).
#
# What the screen shows is read through the colour map it has installed: on
# the colour screens from Xvfb's framebuffer file (-fbdir), which carries the
# installed map; on the grey screens, for which that file reads as black, by
# ImageMagick through the default map, which stays installed there since the
# greys fit in it.
#
#   eight_bit_screen.sh PROGRAM EIGHT_BIT_TEST PRIZE_PICTURE [SCREENSHOT_DIR]
set -euo pipefail

program="$1"
in_process_test="$2"
prize_picture="$3"
screenshots="${4:-}"
djpeg="${SEVEN_DJPEG:-djpeg}"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session

# The screen where window $1 lies, into picture $2, as the screen shows it.
shoot() {
  local info box
  info="$(xwininfo -id "$1")" || return 1
  box="$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")+$(
    sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")+$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  if [[ "$grey" == yes ]]; then
    import -window root -depth 8 -crop "$box" +repage "$2"
  else
    convert "xwd:$work/fb/Xvfb_screen0" -crop "$box" +repage "$2"
  fi
}
# The colour most pixels of box $2 of picture $1 have.
main_colour() {
  convert "$1" -crop "$2" +repage -format '%c' histogram:info:- | sort -rn | sed -n '1s/.* \(#[0-9A-F]\{6\}\) .*/\1/p'
}
# Two shots of window $1 in a row the same, the second into picture $2: the
# window has been placed and painted.
settled_shot() {
  shoot "$1" "$work/previous.png" && sleep 0.2 && shoot "$1" "$2" &&
    [[ "$(differing_pixels "$work/previous.png" "$2")" == "0" ]]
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

# The colours each screen must show for the window's own: the window colour
# #A6CAF0, the digits' #FF0000, the banner's #FFFF00 and the tool-tip colour,
# which is Qt's own #FFFFDC as this session's desktop sets none. PseudoColor
# shows them exactly; TrueColor as the nearest of its 3-3-2 levels; the grey
# screens as the grey X makes of a colour, (30 red + 59 green + 11 blue) / 100.
screens=(
  "PseudoColor no #A6CAF0 #FF0000 #FFFF00 #FFFFDC"
  "TrueColor no #B6DAFF #FF0000 #FFFF00 #FFFFFF -cc 4"
  "GrayScale yes #C4C4C4 #4C4C4C #E3E3E3 #FCFCFC -cc 1"
  "StaticGray yes #C4C4C4 #4C4C4C #E3E3E3 #FCFCFC -cc 0"
)

# The colours djpeg's own quantiser chooses for the picture, one a line.
"$djpeg" -colors 236 -dither fs -dct float -bmp "$prize_picture" >"$work/quantised.bmp" ||
  fail "djpeg cannot decode $prize_picture"
convert "$work/quantised.bmp" -unique-colors txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p' | sort >"$work/palette.txt"
palette_size="$(wc -l <"$work/palette.txt")"
((palette_size > 200 && palette_size <= 236)) || fail "djpeg chose $palette_size colours for the picture"

for screen in "${screens[@]}"; do
  read -r class grey expected_window expected_digit expected_banner expected_tip options <<<"$screen"
  mkdir -p "$work/fb"
  # shellcheck disable=SC2086 # the options are words for Xvfb
  start_x_session 1280x1024x8 -fbdir "$work/fb" $options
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
    settled_shot "$window" "$work/start.png" || return 1
    client="$(identify -format '%wx%h' "$work/start.png")"
    black="$(count_colour "$work/start.png" '#000000' "$client+0+0")"
    ((black * 50 < ${client%x*} * ${client#*x}))
  }
  black=unknown client=unknown
  wait_for 20 drawn_and_settled || fail "$class: after 20 s $black black pixels in the $client client area"
  # A patch of the window between the buttons and the picture, and Label4's
  # box, 415x38 at (8, 296): the window colour and the banner.
  window_and_banner() {
    local colour
    colour="$(convert "$1" -crop 50x50+300+200 +repage -unique-colors txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p' | paste -sd' ')"
    [[ "$colour" == "$expected_window" ]] || fail "$class, $2: the window colour is $colour, not $expected_window"
    banner="$(count_colour "$1" "$expected_banner" 415x38+8+296)"
    ((banner > 7000)) || fail "$class, $2: only $banner pixels of $expected_banner in Label4's box"
  }
  window_and_banner "$work/start.png" "at start"
  window_colour="$expected_window"
  # Button1, 145x65 at (48, 56): a face that is neither black nor the window
  # colour, with its dark caption in the middle.
  face="$(convert "$work/start.png" -crop 100x10+70+62 +repage -format '%c' histogram:info:- | sort -rn |
    sed -n '1s/.* \(#[0-9A-F]\{6\}\) .*/\1/p')"
  [[ -n "$face" && "$face" != "#000000" && "$face" != "$window_colour" ]] || fail "$class: Button1's face is $face"
  caption="$(dark_pixels "$work/start.png" 100x20+70+78)"
  ((caption > 50 && caption < 600)) || fail "$class: $caption dark pixels of 2000 where Button1's caption is"
  echo "$class: window colour $window_colour, $banner banner pixels of $expected_banner, Button1's face $face with $caption caption pixels"

  xdotool key Return
  red_digit() {
    shoot "$window" "$work/spin.png" && (($(count_colour "$work/spin.png" "$expected_digit" 100x121+408+0) > 50))
  }
  wait_for 10 red_digit || fail "$class: no digit of $expected_digit in Label1 after Return"

  # Image1's box, 441x321 at (384, 128), right of the banner that overlaps
  # its lower-left corner: hidden it is the window colour, and the photograph
  # has many colours, even in TrueColor's 256 (about 35 there).
  picture_shown() {
    shoot "$window" "$work/win.png" && (($(colours_in "$work/win.png" 385x321+440+128) > 20))
  }
  spins=1
  until picture_shown; do
    ((spins < 80)) || fail "$class: no picture after $spins spins"
    xdotool key Return
    sleep 0.3
    spins=$((spins + 1))
  done
  echo "$class: digits of $expected_digit after Return; the picture, in $(colours_in "$work/win.png" 385x321+440+128) colours right of the banner, after $spins spins"

  # After the win the window's own colours are still exact, the banner lies
  # over the picture and the digits keep their colour, once the window has
  # finished painting the win.
  wait_for 10 settled_shot "$window" "$work/win.png" || fail "$class: the window did not settle after the win"
  window_and_banner "$work/win.png" "after a win"
  digit="$(count_colour "$work/win.png" "$expected_digit" 100x121+408+0)"
  ((digit > 50)) || fail "$class, after a win: only $digit pixels of $expected_digit in Label1"
  # Image1's box without the banner's corner, as "x,y #RRGGBB" lines. The
  # banner ends where its colour does, along its row 4 and its column 2.
  banner_right="$(convert "$work/win.png" -crop 500x1+0+300 +repage txt:- | grep " $expected_banner " | tail -n1 | cut -d, -f1)"
  banner_bottom="$(convert "$work/win.png" -crop 1x100+10+296 +repage txt:- | grep " $expected_banner " | tail -n1 | sed 's/^[0-9]*,\([0-9]*\):.*/\1/')"
  convert "$work/win.png" -crop 441x321+384+128 +repage txt:- | awk -v right="$((banner_right - 384))" -v bottom="$((banner_bottom + 296 - 128))" '
    /^[0-9]/ { split($1, at, /[,:]/); if (!(at[1] <= right && at[2] >= 296 - 128 && at[2] <= bottom)) print at[1] "," at[2], $3 }' >"$work/box.txt"
  cut -d' ' -f2 "$work/box.txt" | sort -u >"$work/box-colours.txt"
  box_colours="$(wc -l <"$work/box-colours.txt")"
  if [[ "$class" == PseudoColor ]]; then
    foreign="$(comm -23 "$work/box-colours.txt" "$work/palette.txt" | paste -sd' ')"
    [[ -z "$foreign" ]] || fail "$class: Image1's box shows colours that are not the picture's palette: $foreign"
    ((box_colours >= 200)) || fail "$class: Image1's box shows $box_colours of the picture's $palette_size colours"
    echo "$class: Image1's box shows $box_colours colours, all of djpeg's palette of $palette_size"
  fi
  if [[ "$grey" == yes ]]; then
    coloured="$(grep -vc ' #\([0-9A-F][0-9A-F]\)\1\1$' "$work/box.txt" || true)"
    ((coloured == 0 && box_colours > 20)) || fail "$class: Image1's box shows $box_colours colours, $coloured pixels not grey"
    echo "$class: Image1's box shows $box_colours greys"
  fi

  # The pointer goes onto Label1 in steps, as a hand moves it.
  read -r x y <<<"$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
  for step in 0 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove $((x + 300 + step * 15)) $((y + 200 - step * 14))
    sleep 0.05
  done
  wait_for 10 tool_tip || fail "$class: no tool-tip over Label1"
  tip="$(tool_tip)"
  wait_for 5 settled_shot "$tip" "$work/tip.png" || fail "$class: the tool-tip did not settle"
  tip_box="$(identify -format '%wx%h' "$work/tip.png")"
  tip_pixels=$((${tip_box%x*} * ${tip_box#*x}))
  tip_dark="$(dark_pixels "$work/tip.png" "$tip_box+0+0")"
  ((tip_dark > 0 && tip_dark * 2 < tip_pixels)) || fail "$class: the $tip_box tool-tip has $tip_dark dark pixels"
  tip_colour="$(main_colour "$work/tip.png" "$tip_box+0+0")"
  [[ "$tip_colour" == "$expected_tip" ]] || fail "$class: the tool-tip's background is $tip_colour, not $expected_tip"
  echo "$class: the $tip_box tool-tip is drawn on $tip_colour, $tip_dark of its pixels dark"

  # Tab and Return press Button2: the picture's box is the window colour
  # again, in the same exact colour, and the banner stays.
  xdotool mousemove 0 0
  xdotool key Tab Return
  picture_hidden() {
    shoot "$window" "$work/hidden.png" &&
      [[ "$(convert "$work/hidden.png" -crop 385x321+440+128 +repage -unique-colors txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p' | paste -sd' ')" == "$expected_window" ]]
  }
  wait_for 10 picture_hidden || fail "$class: after Button2 the picture's box is not $expected_window alone"
  window_and_banner "$work/hidden.png" "after hiding the picture"
  echo "$class: after Button2 the picture's box is $expected_window again"

  # Iconified and restored, the window has lost what it showed: it is drawn
  # again, in the same colours.
  xdotool windowminimize --sync "$window"
  xdotool windowactivate --sync "$window"
  wait_for 10 settled_shot "$window" "$work/restored.png" || fail "$class: the window did not settle once restored"
  window_and_banner "$work/restored.png" "iconified and restored"
  echo "$class: iconified and restored, the window is drawn again"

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
  rm -rf "$work/fb"
done
