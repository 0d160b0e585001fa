#!/usr/bin/env bash
# Label1's tool-tip on the real program in a real X server under openbox, with
# the pointer moved in steps and then left to rest, as a hand moves it. The
# tip is the program's window of type _NET_WM_WINDOW_TYPE_TOOLTIP while it is
# mapped. Checks that it shows 500 ms after the pointer has come to rest on
# Label1, below the pointer on the tool-tip colour, and not on Label2 or
# Button1; that it goes by itself 2500 ms after it showed, on a key, on a
# mouse press and when the pointer leaves, and does not come back until the
# pointer has left and returned; that after a short leave it waits for the
# pointer to rest again; and that gliding onto the tip inside Label1 neither
# takes it down nor brings a new one.
#
#   tool_tip.sh PROGRAM TIP_PROBE
#
# SEVEN_TIP_RESTS (3 unless set) is how many more times the pointer leaves,
# returns and rests until the tip has shown and gone by itself, to see the
# spread of both times; the last line sums them up.
#
# TIP_PROBE makes every move of the pointer and notes, as the X server reports
# it, when the tip maps and unmaps. A rest is counted from the moment just
# before the last move was sent: the program cannot hear of a move before it
# is made, so a program that keeps its 500 ms is never seen early, and one
# that shows the tip early is seen early by no less than the probe's own
# latency (well under a millisecond). The time a tip stays is measured
# between two reports of the probe, each of which may come late by the
# probe's wake-up; hence the margin below 2500 ms.
set -euo pipefail

program="$1"
probe="$2"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

"$probe" watch >"$work/tips.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^ready' "$work/tips.log" || fail "the tip probe did not start: $(cat "$work/tips.log")"

QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30 "$work/program.log"
fail_log="$work/program.log"
activate_form1

# The rest delay and the time the tip stays up on its own, in ms.
rest_delay=500
tip_time=2500
# How much later than its moment the tip may show or go. Over 54 rests and
# 44 stays, idle and with the session on two cores kept busy by two other
# processes, it was 1.9 to 13 ms late; Qt's coarse timers were up to 32 ms
# late at 500 ms and 127 ms at 2500 ms.
late_margin=50
# How much sooner than 2500 ms the probe may see a tip go (see above). Over 44
# stays, idle and with two busy processes on the session's two cores, the
# shortest seen was 2500.9 ms.
early_margin=10
# The desktop in this session sets no colours, so the tool-tip colour is Qt's own.
tool_tip_base='#FFFFDC'
# A tip that is to go at once must be gone within this; far below tip_time.
at_once=300
# The same when the pointer leaves Label1, below the 300 ms Qt alone would wait.
leave_at_once=200
# A pointer that rests this long has rested well past the rest delay.
long_rest=1200
rests="${SEVEN_TIP_RESTS:-3}"
[[ "$rests" =~ ^[0-9]+$ ]] || fail "SEVEN_TIP_RESTS must be a whole number, not \"$rests\""

failures=()
expect() {
  echo "FAILED: $*" >&2
  failures+=("$*")
}

now_us() {
  echo "${EPOCHREALTIME//[.,]/}"
}

# Microseconds as milliseconds with one decimal.
ms() {
  printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100))
}

# Moves the pointer to ($1, $2) in Form1's client area; sets move_before to
# the moment just before the move.
move_pointer() {
  move_before="$("$probe" move "$window" "$1" "$2")" || fail "the tip probe could not move the pointer"
  pointer_x="$1"
  pointer_y="$2"
}

# Moves the pointer to ($1, $2) in eight steps 20 ms apart; rest_before is
# the moment just before the last step.
glide() {
  local x="$1" y="$2" from_x="$pointer_x" from_y="$pointer_y" step
  for step in 1 2 3 4 5 6 7 8; do
    ((step == 1)) || sleep 0.02
    move_pointer $((from_x + (x - from_x) * step / 8)) $((from_y + (y - from_y) * step / 8))
  done
  rest_before="$move_before"
}

# Wanders inside Label1 for about a second, a few pixels every 120 ms.
wander_in_label1() {
  local step
  for step in 1 2 3 4 5 6 7 8; do
    ((step == 1)) || sleep 0.12
    move_pointer $((430 + step * 4)) $((40 + step * 5))
  done
  rest_before="$move_before"
}

# Waits at most $3 ms for the probe to report a tip "shown" or "gone" ($1)
# later than the moment $2; sets event_at to when and tip to which window.
# Returns 1 when time runs out.
await_tip() {
  local state="$1" since="$2" deadline found
  deadline=$(($(now_us) + $3 * 1000))
  while true; do
    found="$(awk -v state="$state" -v since="$since" '$1 == state && $3 > since { print $2, $3; exit }' "$work/tips.log")"
    if [[ -n "$found" ]]; then
      read -r tip event_at <<<"$found"
      return 0
    fi
    (($(now_us) < deadline)) || return 1
    sleep 0.01
  done
}

# The last report of the probe is of a tip shown.
tip_is_up() {
  [[ "$(awk '$1 == "shown" || $1 == "gone" { last = $1 } END { print last }' "$work/tips.log")" == shown ]]
}

rest_times=()
stay_times=()

# The pointer has come to rest on Label1: the tip must come 500 ms later, not
# sooner and not later than the margin. Sets shown_at.
expect_tip_after_rest() {
  local what="$1" rested
  await_tip shown "$rest_before" 3000 || fail "$what: no tip within 3 s of resting on Label1"
  shown_at="$event_at"
  rested=$((shown_at - rest_before))
  rest_times+=("$rested")
  echo "$what: the tip showed $(ms "$rested") ms after the pointer came to rest"
  ((rested >= rest_delay * 1000)) || expect "$what: the tip showed $(ms "$rested") ms after the pointer came to rest, before its $rest_delay ms"
  ((rested <= (rest_delay + late_margin) * 1000)) ||
    expect "$what: the tip showed $(ms "$rested") ms after the pointer came to rest, over $late_margin ms after its $rest_delay ms"
}

# The tip shown at shown_at goes by itself after its time, with the pointer
# resting where it is.
expect_tip_to_go_by_itself() {
  local what="$1" stayed
  if ! await_tip gone "$shown_at" $((tip_time * 2)); then
    expect "$what: the tip was still up $((tip_time * 2)) ms after it showed"
    clear_tip
    return 0
  fi
  stayed=$((event_at - shown_at))
  stay_times+=("$stayed")
  echo "$what: the tip went by itself $(ms "$stayed") ms after it showed"
  ((stayed >= (tip_time - early_margin) * 1000)) || expect "$what: the tip went $(ms "$stayed") ms after it showed, before its $tip_time ms"
  ((stayed <= (tip_time + late_margin) * 1000)) ||
    expect "$what: the tip went $(ms "$stayed") ms after it showed, over $late_margin ms after its $tip_time ms"
}

# No tip for $2 ms after the moment $3 (the last rest unless given).
expect_no_tip_for() {
  local what="$1" bound="$2" since="${3:-$rest_before}"
  if await_tip shown "$since" "$bound"; then
    expect "$what: a tip showed $(ms $((event_at - since))) ms after the pointer came to rest"
    shown_at="$event_at"
    clear_tip
  fi
}

# A tip left up by a failed check goes by itself before the next case starts.
clear_tip() {
  if tip_is_up; then
    await_tip gone "$shown_at" 4000 || fail "the tip did not go by itself"
  fi
}

# Goes off Label1 to bare window and back, and waits for the tip.
return_to_label1() {
  local what="$1"
  glide 380 60
  clear_tip
  glide 450 60
  expect_tip_after_rest "$what"
}

# Pointer positions are in Form1's client area. Label1 is 100 x 121 at (408, 0).
pointer_x=300
pointer_y=200
move_pointer "$pointer_x" "$pointer_y"

# No tip on controls without a hint, however long the pointer rests there.
glide 611 56
expect_no_tip_for "resting on Label2" "$long_rest"
glide 120 88
expect_no_tip_for "resting on Button1" "$long_rest"
echo "no tip on Label2 or Button1 after $long_rest ms of rest on each"

# The rest delay counts from the last move, not from entering Label1.
glide 430 40
wander_in_label1
expect_tip_after_rest "after wandering over Label1"

# Where the tip lies and what colour it is.
tip_is_up || fail "the tip went before it could be measured"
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
expect_tip_to_go_by_itself "after wandering over Label1"
glide 440 70
expect_no_tip_for "resting on Label1 again after the time-out, without leaving" "$long_rest"

# More rests, each after leaving and returning, for the spread of both times.
for ((round = 1; round <= rests; ++round)); do
  return_to_label1 "rest $round"
  expect_tip_to_go_by_itself "rest $round"
done

# A key press: gone at once, and not back while the pointer stays.
return_to_label1 "back on Label1 for a key press"
pressed_at=$(now_us)
xdotool key a
if await_tip gone "$shown_at" "$at_once"; then
  echo "key press $(ms $((pressed_at - shown_at))) ms after the tip showed; gone $(ms $((event_at - pressed_at))) ms later"
else
  expect "the tip was still up $at_once ms after a key press ($(ms $((pressed_at - shown_at))) ms after it showed)"
  clear_tip
fi
glide 440 70
expect_no_tip_for "resting on Label1 after the key press, without leaving" "$long_rest"

# A mouse press on Label1: the same.
return_to_label1 "back on Label1 for a mouse press"
pressed_at=$(now_us)
xdotool click 1
if await_tip gone "$shown_at" "$at_once"; then
  echo "mouse press $(ms $((pressed_at - shown_at))) ms after the tip showed; gone $(ms $((event_at - pressed_at))) ms later"
else
  expect "the tip was still up $at_once ms after a mouse press"
  clear_tip
fi
glide 440 70
expect_no_tip_for "resting on Label1 after the mouse press, without leaving" "$long_rest"

# A short leave while the tip is up: it goes, and after the return it waits
# for the pointer to rest again.
return_to_label1 "back on Label1 for a short leave"
# Up to Label1's left edge, then one step off it, as the moment of leaving.
glide 412 60
move_pointer 396 60
left_at="$move_before"
if await_tip gone "$shown_at" "$leave_at_once"; then
  echo "the pointer was off Label1 $(ms $((left_at - shown_at))) ms after the tip showed; the tip gone $(ms $((event_at - left_at))) ms later"
else
  expect "the tip was still up $leave_at_once ms after the pointer left Label1"
  clear_tip
fi
away=$((500 - ($(now_us) - left_at) / 1000))
if ((away > 0)); then
  sleep "$(printf '0.%03d' "$away")"
fi
glide 450 60
echo "back on Label1 $(ms $((rest_before - left_at))) ms after leaving, $(ms $((rest_before - shown_at))) ms after the last tip showed"
expect_tip_after_rest "after a short leave"
clear_tip

# Down onto the tip itself, staying inside Label1: the pointer has not left
# the label, so the tip stays its time, and no new tip follows it.
return_to_label1 "back on Label1 to glide onto the tip"
read -r form_x form_y _ _ <<<"$(window_geometry "$window")"
read -r tip_x tip_y tip_width tip_height <<<"$(window_geometry "$tip")"
on_tip_x=$((tip_x - form_x + 6))
on_tip_y=$((tip_y - form_y + tip_height / 2))
((on_tip_x >= 408 && on_tip_x < 508 && on_tip_y < 121)) ||
  fail "the tip at ($tip_x, $tip_y) in a window at ($form_x, $form_y) has no part inside Label1 to glide onto"
glide "$on_tip_x" "$on_tip_y"
eval "$(xdotool getmouselocation --shell)"
((X >= tip_x && X < tip_x + tip_width && Y >= tip_y && Y < tip_y + tip_height)) ||
  fail "the pointer at ($X, $Y) did not reach the tip ${tip_width}x${tip_height} at ($tip_x, $tip_y)"
echo "the pointer on the tip at ($on_tip_x, $on_tip_y) in Form1, inside Label1"
expect_tip_to_go_by_itself "with the pointer on the tip"
expect_no_tip_for "resting on the tip's place inside Label1 after it went" "$long_rest" "$event_at"
return_to_label1 "back on Label1 after leaving it from the tip's place"
clear_tip

close_form1

spread() {
  local values
  values="$(printf '%s\n' "$@" | sort -n)"
  echo "$(ms "$(head -n1 <<<"$values")")-$(ms "$(tail -n1 <<<"$values")") ms over $# times"
}
echo "the tip showed $(spread "${rest_times[@]}") after the pointer came to rest; stayed $(spread "${stay_times[@]}")"

if ((${#failures[@]} > 0)); then
  fail "${#failures[@]} check(s) failed: $(printf '%s; ' "${failures[@]}")"
fi
echo "all tool-tip checks passed"
