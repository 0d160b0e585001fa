#!/usr/bin/env bash
# Draws the picture of the README's font section: the real window in Xvfb
# under openbox after one spin, with Label1's tool-tip up, cut to the part
# that shows the three fonts (the digits, the banner, the buttons and the tip).
#
#   bash packaging/fonts_picture.sh build/app/seven docs/fonts.png
set -euo pipefail

program="$1"
output="$2"

# shellcheck source=SCRIPTDIR/../tests/support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/xsession.sh"
begin_session
start_x_session

QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30
info="$(xwininfo -id "$window")"
left="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
top="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"

xdotool windowactivate --sync "$window"
xdotool key Return
# Rest the pointer on Label1: its tip shows after half a second, for two and a half.
xdotool mousemove --window "$window" 440 70
sleep 1.2
import -window root -crop "860x345+${left}+${top}" +repage "$output"
echo "$output: the window at ($left, $top), cut to 860 x 345"
