#!/usr/bin/env bash
# The window's outer box while the window manager changes its frame: the
# real program under Xvfb and a window manager of the test's own
# (FrameChangingWm.cpp), which first frames the window as GNOME Shell frames
# one that is slow to start, with wide borders, and changes that frame when
# told to. After each change, the window around the client area keeping its
# place on the screen or the frame's corner keeping its own, the outer box
# becomes the described one again. Once the window has been resized or moved
# as a user does (a ConfigureRequest through the window manager, as xdotool
# sends it), a later change of the frame leaves the window as the user made
# it: watched for 2 s after the program has answered a ping sent after the
# change.
#
#   frame_changes.sh PROGRAM FRAME_CHANGING_WM

set -euo pipefail

program="$1"
manager="$2"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
fail_log="$work/program.log"

described="192,114 870x500"
# GNOME Shell's first frame of a window slow to start, its invisible
# borders included (left right top bottom), and the one it changes to.
first_frame="14 14 51 17"

Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 60 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

mkfifo "$work/manager.in"
# shellcheck disable=SC2086 # the extents are four words
"$manager" $first_frame <"$work/manager.in" >"$work/manager.out" 2>"$work/manager.log" &
pids+=($!)
exec 4>"$work/manager.in"
wait_for 20 grep -q '^ready$' "$work/manager.out" || fail "the window manager did not start: $(cat "$work/manager.log")"

# Sends the window manager a command and waits at most 10 s until it has
# given the answer $1 ("done" or "pong") $2 times.
tell_manager() {
  local answer="$1" count="$2"
  shift 2
  echo "$*" >&4
  wait_for 10 sh -c "[ \$(grep -c '^$answer\$' '$work/manager.out') -ge $count ]" ||
    fail "the window manager did not answer \"$*\": $(cat "$work/manager.log")"
}
dones=0 pongs=0
change_frame() {
  dones=$((dones + 1))
  tell_manager "done" "$dones" frame "$@"
  echo "the frame changed to $1 $2 $3 $4 (left right top bottom), the ${5#keep-} kept in place"
}
set_state() {
  dones=$((dones + 1))
  tell_manager "done" "$dones" state "$1"
  echo "the window manager says the window is $1"
}
ping_program() {
  pongs=$((pongs + 1))
  tell_manager pong "$pongs" ping
}

# Starts the program and waits until its first frame is known and its outer
# box the described one.
start_program_framed() {
  QT_QPA_PLATFORM=xcb start_program "$program"
  find_form1 30 "$work/program.log"
  wait_for_outer_box "$described"
  echo "framed by $(frame_extents): outer box $(outer_box)"
}

stop_program() {
  kill "$program_pid"
  wait_for_program_end 20 || fail "the program did not end on SIGTERM"
}

# At most 10 s for the outer box to become the described one again.
expect_described_box() {
  local deadline=$((SECONDS + 10))
  until [[ "$(outer_box)" == "$described" ]]; do
    ((SECONDS < deadline)) || fail "after the frame changed to $(frame_extents), the outer box is $(outer_box), not $described"
    sleep 0.1
  done
  echo "outer box $(outer_box) again, client area $(window_geometry "$window" | cut -d' ' -f3,4)"
}

# --- The described box through each change of the frame.
start_program_framed
# What GNOME Shell does, a change of the extents alone; then the frame's
# corner kept and the client area moved; then back to wide borders.
for change in "0 0 39 0 keep-window" "4 4 30 4 keep-frame" "$first_frame keep-window"; do
  # shellcheck disable=SC2086 # the change is five words
  change_frame $change
  expect_described_box
done
# What GNOME Shell does with a window slow to start: iconic until it shows
# it, the frame changed meanwhile; the window is fitted once it is normal.
set_state iconic
ping_program
change_frame 0 0 39 0 keep-window
set_state normal
expect_described_box
stop_program

# --- The user's box kept through a later change: the window resized, or
# moved, by the user (through xdotool, a ConfigureRequest as a window
# manager gets one), then the frame changed. Each case: what the user did,
# xdotool's command, and the client area's size or place after it.
user_cases=(
  "resized|windowsize|600 350"
  "moved|windowmove|300 200"
)
client_size() { window_geometry "$window" | cut -d' ' -f3,4; }
client_place() { window_geometry "$window" | cut -d' ' -f1,2; }
for case in "${user_cases[@]}"; do
  IFS='|' read -r done_by command expected <<<"$case"
  measure=client_size
  [[ "$done_by" == moved ]] && measure=client_place
  # shellcheck disable=SC2086 # the extents are four words
  change_frame $first_frame keep-window
  start_program_framed
  # shellcheck disable=SC2086 # two numbers
  xdotool "$command" "$window" $expected
  users_box_reached() { [[ "$("$measure")" == "$expected" ]]; }
  wait_for 10 users_box_reached || fail "the window was not $done_by: client area at $(window_geometry "$window")"
  box_before="$(window_geometry "$window")"
  echo "$done_by by the user: client area at $box_before (x y width height)"
  change_frame 0 0 39 0 keep-window
  ping_program
  deadline=$((SECONDS + 2))
  while ((SECONDS < deadline)); do
    [[ "$(window_geometry "$window")" == "$box_before" ]] ||
      fail "$done_by by the user, then the frame changed: the client area is at $(window_geometry "$window"), not $box_before"
    sleep 0.1
  done
  echo "after the frame changed, the client area stayed at $box_before"
  stop_program
done

echo "the outer box followed every change of the frame, and the user's box every later one"
