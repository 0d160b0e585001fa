#!/usr/bin/env bash
# Label1's tool-tip on the real program in a real X server under openbox, with
# the pointer moved in steps and then left to rest, as a hand moves it. The
# tip is the program's window of type _NET_WM_WINDOW_TYPE_TOOLTIP while it is
# mapped. Checks that it shows only after the pointer has rested on Label1,
# below the pointer on the tool-tip colour, and not on Label2 or Button1;
# that it goes by itself, on a key, on a mouse press and when the pointer
# leaves, and does not come back until the pointer has left and returned;
# and that after a short leave it waits for the pointer to rest again.
#
#   tool_tip.sh PROGRAM
#
# Every wait for the tip to go is bounded well below its own time-out, so a
# tip that stays until then fails. The rest delay is checked from below: the
# first poll that sees the tip ends no earlier than the tip appeared, so a
# late machine can only make the measured rest longer, never shorter.
set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30 "$work/program.log"
fail_log="$work/program.log"
activate_form1

# The rest delay and the time the tip stays up on its own, in ms.
rest_delay=500
tip_time=2500
# The desktop in this session sets no colours, so the tool-tip colour is Qt's own.
tool_tip_base='#FFFFDC'
# A tip seen sooner than this after the last move came before the pointer had rested.
rest_floor=400
# A tip that is to go at once must be gone within this; far below tip_time.
at_once=500
# The same when the pointer leaves Label1, below the 300 ms Qt alone would wait.
leave_at_once=200

failures=()
expect() {
  echo "FAILED: $*" >&2
  failures+=("$*")
}

now_ms() {
  local time="${EPOCHREALTIME//[.,]/}"
  echo $((time / 1000))
}

# Pointer positions are in Form1's client area. Label1 is 100 x 121 at (408, 0).
pointer_x=300
pointer_y=200
xdotool mousemove --window "$window" "$pointer_x" "$pointer_y"
last_move=$(now_ms)

# Moves the pointer to ($1, $2) in eight steps 20 ms apart. last_move is
# taken just before the last step, so it is never later than the move.
glide() {
  local x="$1" y="$2" step
  for step in 1 2 3 4 5 6 7 8; do
    ((step == 1)) || sleep 0.02
    last_move=$(now_ms)
    xdotool mousemove --window "$window" \
      $((pointer_x + (x - pointer_x) * step / 8)) $((pointer_y + (y - pointer_y) * step / 8))
  done
  pointer_x="$x"
  pointer_y="$y"
}

# Wanders inside Label1 for about a second, a few pixels every 120 ms.
wander_in_label1() {
  local step
  for step in 1 2 3 4 5 6 7 8; do
    ((step == 1)) || sleep 0.12
    pointer_x=$((430 + step * 4))
    pointer_y=$((40 + step * 5))
    last_move=$(now_ms)
    xdotool mousemove --window "$window" "$pointer_x" "$pointer_y"
  done
}

# Prints the id of the program's tool-tip window while one is mapped.
visible_tip() {
  local id
  for id in $(xdotool search --onlyvisible --class '^seven$' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Polls until the tip is "shown" or "gone" ($1), for at most $2 ms. Sets
# seen_at to the end of the poll that saw it, and returns 1 when time runs out.
await_tip() {
  local state="$1" bound="$2" deadline
  deadline=$(($(now_ms) + bound))
  while true; do
    if [[ "$state" == shown ]] && visible_tip >/dev/null; then
      seen_at=$(now_ms)
      return 0
    fi
    if [[ "$state" == gone ]] && ! visible_tip >/dev/null; then
      seen_at=$(now_ms)
      return 0
    fi
    (($(now_ms) < deadline)) || return 1
    sleep 0.02
  done
}

# The pointer has come to rest on Label1: the tip must come, and not before
# the rest delay. Sets shown_at.
expect_tip_after_rest() {
  local what="$1"
  await_tip shown 3000 || fail "$what: no tip within 3 s of resting on Label1"
  shown_at="$seen_at"
  local rested=$((shown_at - last_move))
  echo "$what: tip seen $rested ms after the pointer came to rest"
  ((rested >= rest_floor)) || expect "$what: the tip showed $rested ms after the pointer came to rest, before its $rest_delay ms"
}

expect_no_tip_for() {
  local what="$1" ms="$2"
  if await_tip shown "$ms"; then
    expect "$what: a tip showed $((seen_at - last_move)) ms after the pointer came to rest"
    await_tip gone 4000 || fail "$what: the tip did not go"
  fi
}

# A tip left up by a failed check goes by itself before the next case starts.
clear_tip() {
  await_tip gone 4000 || fail "the tip did not go by itself"
}

# Goes off Label1 to bare window and back, and waits for the tip.
return_to_label1() {
  local what="$1"
  glide 380 60
  clear_tip
  glide 450 60
  expect_tip_after_rest "$what"
}

# No tip on controls without a hint, however long the pointer rests there.
glide 611 56
expect_no_tip_for "resting on Label2" 1200
glide 120 88
expect_no_tip_for "resting on Button1" 1200
echo "no tip on Label2 or Button1 after 1.2 s of rest on each"

# The rest delay counts from the last move, not from entering Label1.
glide 430 40
wander_in_label1
expect_tip_after_rest "after wandering over Label1"

# Where the tip lies and what colour it is.
tip="$(visible_tip)" || fail "the tip went before it could be measured"
read -r tip_x tip_y tip_width tip_height <<<"$(window_geometry "$tip")"
eval "$(xdotool getmouselocation --shell)"
echo "tip ${tip_width}x${tip_height} at ($tip_x, $tip_y); pointer at ($X, $Y)"
((tip_y > Y && tip_y <= Y + 48 && tip_x >= X && tip_x <= X + 40)) ||
  expect "the tip at ($tip_x, $tip_y) is not just below the pointer at ($X, $Y)"
import -window root -crop "${tip_width}x${tip_height}+${tip_x}+${tip_y}" +repage "$work/tip.png"
tip_colour="$(count_colour "$work/tip.png" "$tool_tip_base" "${tip_width}x${tip_height}+0+0")"
((tip_colour * 2 > tip_width * tip_height)) ||
  expect "only $tip_colour of the tip's $((tip_width * tip_height)) pixels are the tool-tip colour $tool_tip_base"

# By itself, after its time; and not again while the pointer stays.
if await_tip gone $((tip_time * 2)); then
  echo "the tip went by itself $((seen_at - shown_at)) ms after it was seen"
  ((seen_at - shown_at >= tip_time - 500)) || expect "the tip went by itself after $((seen_at - shown_at)) ms, before its $tip_time ms"
else
  expect "the tip was still up $((tip_time * 2)) ms after it showed"
  clear_tip
fi
glide 440 70
expect_no_tip_for "resting on Label1 again after the time-out, without leaving" 1200

# A key press: gone at once, and not back while the pointer stays.
return_to_label1 "back on Label1 for a key press"
xdotool key a
pressed_at=$(now_ms)
if await_tip gone "$at_once"; then
  echo "key press $((pressed_at - shown_at)) ms after the tip was seen; gone $((seen_at - pressed_at)) ms later"
else
  expect "the tip was still up $at_once ms after a key press ($((pressed_at - shown_at)) ms after it was seen)"
  clear_tip
fi
glide 440 70
expect_no_tip_for "resting on Label1 after the key press, without leaving" 1200

# A mouse press on Label1: the same.
return_to_label1 "back on Label1 for a mouse press"
xdotool click 1
pressed_at=$(now_ms)
if await_tip gone "$at_once"; then
  echo "mouse press $((pressed_at - shown_at)) ms after the tip was seen; gone $((seen_at - pressed_at)) ms later"
else
  expect "the tip was still up $at_once ms after a mouse press"
  clear_tip
fi
glide 440 70
expect_no_tip_for "resting on Label1 after the mouse press, without leaving" 1200

# A short leave while the tip is up: it goes, and after the return it waits
# for the pointer to rest again.
return_to_label1 "back on Label1 for a short leave"
# Up to Label1's left edge, then one step off it, as the moment of leaving.
glide 412 60
left_at=$(now_ms)
xdotool mousemove --window "$window" 396 60
pointer_x=396
if await_tip gone "$leave_at_once"; then
  echo "the pointer was off Label1 $((left_at - shown_at)) ms after the tip was seen; the tip gone $((seen_at - left_at)) ms later"
else
  expect "the tip was still up $leave_at_once ms after the pointer left Label1"
  clear_tip
fi
away=$((500 - ($(now_ms) - left_at)))
if ((away > 0)); then
  sleep "$(printf '0.%03d' "$away")"
fi
glide 450 60
echo "back on Label1 $((last_move - left_at)) ms after leaving, $((last_move - shown_at)) ms after the last tip was seen"
expect_tip_after_rest "after a short leave"

close_form1

if ((${#failures[@]} > 0)); then
  fail "${#failures[@]} check(s) failed: $(printf '%s; ' "${failures[@]}")"
fi
echo "all tool-tip checks passed"
