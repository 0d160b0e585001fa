#!/usr/bin/env bash
# The real program on a desktop of another screen density, set as a desktop
# sets it: the X resource Xft.dpi, merged before the program starts. The
# window keeps its outer box 870x500 at (192, 114); its controls, measured by
# their pixels in screenshots, are moved and sized by the ratio of the window
# font's text height at that density to the stored 13 pixels, and the banner's
# box is its text in the banner font grown by the same ratio; scroll bars show
# where the grown controls no longer fit. Finally the window is closed through
# the window manager and exit code 0 is expected.
#
#   screen_density.sh PROGRAM DPI
set -euo pipefail

program="$1"
dpi="$2"

# The boxes (WxH+X+Y in the client area) the program must show at each
# density, worked out by hand: tests/ui/TestScreenDensity.cpp says how.
# scroll_bars is which ones the 870x500 window shows before any spin.
case "$dpi" in
  96)
    button1=145x65+48+56 button2=177x57+48+184 banner=423x38+8+296 picture=441x321+384+128 scroll_bars=none
    ;;
  120)
    button1=167x75+55+64 button2=204x66+55+212 banner=476x42+9+341 picture=508x371+443+147 scroll_bars=horizontal
    ;;
  144)
    button1=212x95+70+81 button2=258x84+70+268 banner=608x54+11+432 picture=644x469+561+187 scroll_bars=both
    ;;
  192)
    button1=279x125+92+107 button2=340x110+92+353 banner=806x72+15+569 picture=848x617+738+246 scroll_bars=both
    ;;
  *)
    echo "no expected layout for $dpi dots per inch" >&2
    exit 2
    ;;
esac

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
# Room for the window grown until the largest layout fits without scrolling.
screen_size=1920x1080
start_x_session

printf 'Xft.dpi: %s\n' "$dpi" | xrdb -merge
[[ "$(xrdb -query | sed -n 's/^Xft\.dpi:[[:space:]]*//p')" == "$dpi" ]] || fail "the X resources do not hold Xft.dpi: $dpi"

QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30 "$work/program.log"

client_size() {
  xwininfo -id "$window" | sed -n 's/^ *Width: *//p; s/^ *Height: *//p' | paste -sd x
}

# The boxes of the areas of a screenshot that are not the window's colour,
# nor any colour given after it; areas under 50 pixels are left out.
areas_apart_from() {
  local shot="$1" opaque=()
  shift
  for colour in "$window_colour" "$@"; do
    opaque+=(-opaque "$colour")
  done
  convert "$shot" -fill black "${opaque[@]}" -fill white +opaque black \
    -define connected-components:verbose=true -define connected-components:area-threshold=50 \
    -connected-components 8 null: | awk '$NF == "srgb(255,255,255)" { print $2, $4 }'
}
# The box holding every pixel of one colour.
box_of_colour() {
  convert "$1" -fill black +opaque "$2" -format '%@' info:
}
# Which scroll bars a screenshot shows: a bar is a strip along the right or
# bottom edge that is mostly not the window's colour.
scroll_bars_in() {
  local shot="$1" size width height vertical horizontal
  size="$(identify -format '%wx%h' "$shot")"
  width="${size%x*}"
  height="${size#*x}"
  vertical=$(("$(count_colour "$shot" "$window_colour" "1x$height+$((width - 3))+0")" < height / 2))
  horizontal=$(("$(count_colour "$shot" "$window_colour" "${width}x1+0+$((height - 3))")" < width / 2))
  case "$vertical$horizontal" in
    00) echo none ;;
    01) echo horizontal ;;
    10) echo vertical ;;
    11) echo both ;;
  esac
}

wait_for_outer_box "192,114 870x500"
echo "$dpi dpi: outer box $(outer_box), client area $(client_size), frame extents (left right top bottom) $(frame_extents)"
activate_form1

import -window "$window" "$work/first.png"
shown="$(scroll_bars_in "$work/first.png")"
echo "scroll bars at 870x500: $shown"
[[ "$shown" == "$scroll_bars" ]] || fail "scroll bars at 870x500: $shown, expected $scroll_bars"

# Grown until every control fits, the window shows each one whole.
xdotool windowsize --sync "$window" 1700 900
wait_for 10 sh -c "xwininfo -id $window | grep -q 'Width: 1700' && xwininfo -id $window | grep -q 'Height: 900'" ||
  fail "Form1 did not grow to 1700x900 (it is $(client_size))"
# The client area is repainted after the resize: wait until the scroll bars have gone.
grown_shot() {
  import -window "$window" "$work/grown.png" && [[ "$(scroll_bars_in "$work/grown.png")" == none ]]
}
wait_for 10 grown_shot || fail "scroll bars at 1700x900: $(scroll_bars_in "$work/grown.png")"

areas="$(areas_apart_from "$work/grown.png")"
for expected in "$button1" "$button2"; do
  grep -q "^$expected " <<<"$areas" || fail "no button in the box $expected; the areas not in the window's colour are: $(echo "$areas" | cut -d' ' -f1 | paste -sd' ')"
done
echo "areas not in the window's colour: $(echo "$areas" | cut -d' ' -f1 | paste -sd' ')"
measured_banner="$(box_of_colour "$work/grown.png" "$banner_colour")"
echo "banner: $measured_banner"
[[ "$measured_banner" == "$banner" ]] || fail "the banner's yellow box is $measured_banner, expected $banner"

# The picture, stretched over its whole box, is the one large area once a
# spin wins (the digits are red and the banner yellow, so they count as the
# window's colour here, and the banner's corner over the picture leaves its
# outer box whole).
picture_area() {
  areas_apart_from "$work/spin.png" "$banner_colour" "$digit_colour" | awk '$2 > 100000 { print $1 }'
}
picture_shown() {
  import -window "$window" "$work/spin.png" && [[ -n "$(picture_area)" ]]
}
press_return_until_a_win 1 picture_shown || fail "no winning spin in $presses spins"
measured_picture="$(picture_area)"
echo "picture after $presses spins: $measured_picture"
[[ "$measured_picture" == "$picture" ]] || fail "the picture's box is $measured_picture, expected $picture"

close_form1
