#!/usr/bin/env bash
# The real program in a real X server: starts Xvfb on a free display with the
# openbox window manager, starts the program, checks where its window lies,
# presses Return and looks for red digits on the screen, spins until the
# prize picture shows and compares Image1's box with the picture as djpeg
# decodes it, then closes the window through the window manager and expects
# exit code 0.
#
#   end_to_end.sh PROGRAM PICTURE.jpg [SCREENSHOT.png]
#
# PICTURE is the JPEG built into the program (SEVEN_PRIZE_PICTURE). Given a
# screenshot path, it saves the window with the picture, frame included,
# there. djpeg is taken from SEVEN_DJPEG, else from PATH.
set -euo pipefail

program="$1"
picture="$2"
screenshot="${3:-}"
djpeg="${SEVEN_DJPEG:-djpeg}"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_form1 "$program"
echo "outer box $(outer_box), frame extents (left right top bottom) $(frame_extents)"
activate_form1

# Label1's box is 100x121 at (408, 0) of the client area.
digit_box="100x121+408+0"
import -window "$window" "$work/before.png"
before="$(count_colour "$work/before.png" "$digit_colour" "$digit_box")"
[[ "$before" -eq 0 ]] || fail "red in Label1 before any spin ($before pixels)"

xdotool key Return
drawn() {
  import -window "$window" "$work/after.png" && [[ "$(count_colour "$work/after.png" "$digit_colour" "$digit_box")" -gt 50 ]]
}
deadline=$((SECONDS + 10))
until drawn; do
  ((SECONDS < deadline)) || fail "no red digit in Label1 after Return"
  sleep 0.2
done
echo "red digit pixels in Label1 after Return: $(count_colour "$work/after.png" "$digit_colour" "$digit_box")"
# The window colour around the controls, and no red in the digit band left of Label1.
[[ "$(count_colour "$work/after.png" "$window_colour" 50x50+300+200)" -eq 2500 ]] || fail "the window colour is not $window_colour"
[[ "$(count_colour "$work/after.png" "$digit_colour" 200x121+200+0)" -eq 0 ]] || fail "red outside the digit boxes"

# Image1's box at (384, 128): once it shows the picture it is no longer the window colour.
picture_shown() {
  import -window "$window" "$work/shot.png" && [[ "$(count_colour "$work/shot.png" "$window_colour" 40x40+600+300)" -lt 100 ]]
}
# One spin came from the Return above.
press_return_until_a_win 1 picture_shown || fail "no picture in Image1's box after $((presses + 1)) spins"
echo "the picture shows after $((presses + 1)) spins"

# The oracle shares no code with the program: djpeg decodes with the
# program's settings (-dct float; fancy upsampling and block smoothing are its
# defaults), and ImageMagick's -sample takes each box pixel from the source
# pixel under its centre. Its offset is nudged above one half because
# ImageMagick subtracts an epsilon from it, which would pick the pixel before
# wherever a centre falls exactly on a pixel's left edge.
picture_box="441x321+384+128"
"$djpeg" -dct float -pnm "$picture" >"$work/picture.ppm" || fail "djpeg cannot decode $picture"
convert "$work/picture.ppm" -define sample:offset=50.0001 -sample '441x321!' "$work/expected.png"
convert "$work/shot.png" -crop "$picture_box" +repage "$work/box.png"

# The banner Label4, drawn later, covers the box's lower-left corner. It
# starts at (8, 296); its size is its text's, measured here as the run of
# banner colours (red text on yellow: full red, no blue) from that corner.
banner_run() {
  convert "$work/shot.png" -crop "$1" +repage txt:- | awk 'NR > 1 && !ended { if ($0 ~ / #FF[0-9A-F][0-9A-F]00 /) n++; else ended = 1 } END { print n + 0 }'
}
banner_width="$(banner_run 870x1+8+296)"
banner_height="$(banner_run 1x500+8+296)"
((banner_width > 384 - 8 && banner_height > 0)) || fail "the banner at (8, 296) is ${banner_width}x${banner_height}, not over the picture's corner"
covered="rectangle 0,$((296 - 128)) $((8 + banner_width - 1 - 384)),$((296 + banner_height - 1 - 128))"
echo "banner ${banner_width}x${banner_height} at (8, 296); it covers $covered of the box"
for image in expected box; do
  convert "$work/$image.png" -fill black -draw "$covered" "$work/$image-uncovered.png"
done
differing="$(differing_pixels "$work/expected-uncovered.png" "$work/box-uncovered.png")"
[[ "$differing" == 0 ]] || fail "Image1's box differs from the picture in $differing pixels outside the banner"
echo "Image1's box is the picture, pixel for pixel, outside the banner"

if [[ -n "$screenshot" ]]; then
  # Let the pointer-free window settle, then take the frame as well.
  sleep 0.5
  import -window root -crop 870x500+192+114 +repage "$screenshot"
  echo "screenshot: $screenshot"
fi

close_form1
