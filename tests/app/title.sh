#!/usr/bin/env bash
# The application title is the program file's name cut at its first ".",
# lower case after the first letter, and it is the only name of the
# application any window of the program carries. Under Xvfb and openbox, a
# copy of the program under each name below is started and Label1's tool-tip
# shown; then every window the program's X connection made (Form1, the tip,
# and the unmapped windows Qt makes for itself) must have, as WM_NAME,
# _NET_WM_NAME, WM_ICON_NAME and _NET_WM_ICON_NAME, nothing, "", "Form1",
# the title or Qt's "Qt Selection Owner for " and the title; Form1 is named
# Form1, and both the application's own window (Qt's client leader, which
# Form1 names) and the tip, which has no title of its own, the title.
#
#   title.sh PROGRAM
set -euo pipefail

program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session
export QT_QPA_PLATFORM=xcb

# The value of a window's text property, or <none> when it has none (xprop
# shows an empty one as nothing after the "=").
name_of() {
  local value
  value="$(xprop -id "$1" -notype "$2")"
  if [[ "$value" =~ ^$2\ =\ \"(.*)\"$ ]]; then
    echo "${BASH_REMATCH[1]}"
  elif [[ "$value" == "$2 = " ]]; then
    echo ""
  else
    echo "<none>"
  fi
}

# The top-level windows made by the X connection that made Form1: an X
# server gives each connection ids that differ only in the low 21 bits.
windows_of_form1s_connection() {
  local id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    if (((id >> 21) == (window >> 21))); then echo "$id"; fi
  done
}

tip_window() {
  local id
  for id in $(windows_of_form1s_connection); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP &&
      xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# File name | title
rows=(
  "seven|seven"
  ".hidden|"
  "SEVEN.EXE|Seven"
  "program.bin|program"
  "Lucky.Seven.x|Lucky"
)

mkdir "$work/bin"
for row in "${rows[@]}"; do
  file="${row%%|*}"
  title="${row#*|}"
  cp "$program" "$work/bin/$file"
  start_program "$work/bin/$file"
  find_form1 30 "$work/program.log"
  activate_form1
  # Onto Label1 (408..508, 0..121) from its left, as a hand moves, and rest.
  for x in 380 390 400 410 420 430 440; do
    xdotool mousemove --window "$window" "$x" 60
    sleep 0.03
  done
  wait_for 10 tip_window || fail "$file: Label1's tool-tip did not show"
  tip="$(tip_window)"
  leader="$(xprop -id "$window" WM_CLIENT_LEADER | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')"
  [[ -n "$leader" ]] || fail "$file: Form1 names no client leader"

  for property in WM_NAME _NET_WM_NAME; do
    [[ "$(name_of "$window" $property)" == "Form1" ]] || fail "$file: Form1's $property is \"$(name_of "$window" $property)\""
    [[ "$(name_of "$leader" $property)" == "$title" ]] ||
      fail "$file: the application window's $property is \"$(name_of "$leader" $property)\", not \"$title\""
  done
  [[ "$(name_of "$tip" _NET_WM_NAME)" == "$title" ]] || fail "$file: the tip's _NET_WM_NAME is \"$(name_of "$tip" _NET_WM_NAME)\", not \"$title\""
  checked=0
  # openbox has taken Form1 from the root into its frame.
  for id in "$window" $(windows_of_form1s_connection); do
    for property in WM_NAME _NET_WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME; do
      value="$(name_of "$id" $property)"
      case "$value" in
        "<none>" | "" | "Form1" | "$title" | "Qt Selection Owner for $title") ;;
        *) fail "$file: window $id has $property \"$value\"; the title is \"$title\"" ;;
      esac
    done
    checked=$((checked + 1))
  done
  echo "$file: title \"$title\" on the application window and the tip, Form1 is Form1, $checked windows named by nothing else"
  close_form1
done
