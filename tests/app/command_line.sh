#!/usr/bin/env bash
# The program takes no command line, so Qt's own options given to the real
# program change nothing. Under Xvfb and openbox, with no QT_QPA_PLATFORM,
# the program is started once without arguments, then once with each row of
# arguments below. Every run must open a window captioned Form1, of class
# seven, in the same place and, before any spin, the same pixel for pixel as
# the run without arguments, with the banner's yellow box at the left; it
# must listen on no TCP port, exit with code 0 when the window is closed and
# have written what the run without arguments wrote, no more.
#
#   command_line.sh PROGRAM
set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session
# The program is started as a user starts it: Qt picks the platform itself.
unset QT_QPA_PLATFORM XDG_SESSION_TYPE

# A port nothing listens on, which "-platform vnc" would have Qt open.
port=$((20000 + RANDOM % 20000))
while ss -ltnH "sport = :$port" | grep -q .; do port=$((port + 1)); done
# A display with no server, which "-display" would have Qt fail to open.
absent_display=90
while [[ -e "/tmp/.X11-unix/X$absent_display" || ":$absent_display" == "$DISPLAY" ]]; do
  absent_display=$((absent_display + 1))
done
printf 'QPushButton, QWidget { background: #00ff00; color: #00ff00; }\n' >"$work/green.qss"

rows=(
  "-platform vnc:port=$port"
  "-platform offscreen"
  "-display :$absent_display"
  "-qwindowtitle Other -title Other"
  "-reverse"
  "-stylesheet $work/green.qss"
  "-style windows"
  "-qwindowgeometry 300x200+10+10 -geometry 300x200+10+10"
  "-name other -qwindowicon $work/green.qss"
  "-platformtheme gtk3 -session 7 -nograb -widgetcount"
)

# Waits for Form1, or fails at once when the program has ended without one.
window_or_end() {
  xwininfo -name Form1 >/dev/null 2>&1 || ! kill -0 "$program_pid" 2>/dev/null
}
client_box() {
  local info
  info="$(xwininfo -id "$window")"
  echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info"),$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")"
}
# Two shots in a row the same, and the window colour #A6CAF0 in the empty
# part of the window: the window has been placed and painted.
settled_shot() {
  import -window "$window" "$work/previous.png" && sleep 0.2 && import -window "$window" "$1" &&
    [[ "$(differing_pixels "$work/previous.png" "$1")" == "0" ]] &&
    [[ "$(count_colour "$1" '#A6CAF0' 50x50+300+200)" -eq 2500 ]]
}

# Starts the program with the given arguments and sets window, box and shot.
start_and_look() {
  local name="$1"
  shift
  xdotool mousemove 0 0
  start_program "$program" "$@"
  wait_for 30 window_or_end || fail "$name: no window named Form1 appeared: $(cat "$work/program.log")"
  kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended without a window: $(cat "$work/program.log")"
  find_form1 5 "$work/program.log"
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "$name: openbox gave Form1 no frame"
  xdotool windowactivate --sync "$window"
  shot="$work/$name.png"
  wait_for 20 settled_shot "$shot" || fail "$name: the window was not drawn in its colour, or did not settle, within 20 s"
  box="$(client_box)"
}

fail_log="$work/program.log"
start_and_look bare
baseline_box="$box"
baseline="$shot"
class="$(xprop -id "$window" WM_CLASS)"
[[ "$class" == 'WM_CLASS(STRING) = "seven", "seven"' ]] || fail "the bare run's class is $class"
close_form1
cp "$work/program.log" "$work/bare.log"

for row in "${rows[@]}"; do
  read -r -a arguments <<<"$row"
  start_and_look "$(tr -c 'A-Za-z0-9\n' _ <<<"$row")" "${arguments[@]}"
  [[ "$(xprop -id "$window" WM_NAME)" == 'WM_NAME(STRING) = "Form1"' ]] || fail "$row: caption $(xprop -id "$window" WM_NAME)"
  [[ "$(xprop -id "$window" WM_CLASS)" == "$class" ]] || fail "$row: class $(xprop -id "$window" WM_CLASS)"
  [[ "$box" == "$baseline_box" ]] || fail "$row: client box $box, not $baseline_box"
  listening="$(ss -ltnpH | grep "pid=$program_pid," || true)"
  [[ -z "$listening" ]] || fail "$row: the program listens: $listening"
  # Label4's box, 415x38 at (8, 296): the yellow banner at the left.
  yellow="$(count_colour "$shot" '#FFFF00' 415x38+8+296)"
  ((yellow > 7000)) || fail "$row: only $yellow yellow pixels in Label4's box"
  differing="$(differing_pixels "$baseline" "$shot")"
  [[ "$differing" == "0" ]] || fail "$row: $differing pixels differ from the run without arguments"
  close_form1
  cmp -s "$work/bare.log" "$work/program.log" ||
    fail "$row: the program wrote $(diff "$work/bare.log" "$work/program.log" || true)"
  echo "$row: Form1 at $box, unchanged, no port open, nothing more written"
done
