#!/usr/bin/env bash
# What an AT-SPI client hears of each press of the real program when it keeps
# the names it has read, as libatspi's cache does for Orca: under Xvfb and
# openbox, on a session bus and AT-SPI bus of its own, a client listening to
# the program's notification (notice_client.py) is started first, then the
# program. Spins by Return until the picture shows, twice more, then clicks
# "убрать картинку". After each press the client must have heard the
# notification showing with that press's own text: the digits as the labels
# read then (asked afresh), ". Призовая картинка показана" after the spin
# that showed it, "Призовая картинка скрыта" after the click. A client holds
# a name it has read until a name change comes, so each showing must follow
# one; what that change carries is Qt's: the text itself from Qt 6.8's
# bridge, the object in place of the text from Qt 6.4's, which libatspi
# takes as "read the name again".
#
#   atspi_notices.sh PROGRAM
#
# Exits 77 (skipped) when the AT-SPI bus or pyatspi is not installed.
set -euo pipefail

program="$1"
# Debian's Python, which has pyatspi, whatever python3 comes first in PATH.
client=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/notice_client.py")

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
skip_unless_installed "dbus-daemon, at-spi2-core" dbus-daemon /usr/libexec/at-spi-bus-launcher
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIPPED: pyatspi is not installed (Debian package python3-pyatspi)"
  exit 77
fi
rerun_on_own_session_bus "$@"
begin_session
start_x_session
start_accessibility_buses

heard_log="$work/heard.log"
"${client[@]}" listen seven >"$heard_log" 2>"$work/client.log" &
pids+=($!)
wait_for 20 grep -q '^listening' "$heard_log" || fail "the client did not start: $(cat "$work/client.log")"

# A screen reader turns the program's accessibility on through the AT-SPI
# bus; with no screen reader here, Qt is told to keep it on.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program "$program"
fail_log="$work/program.log"
find_form1 30 "$work/program.log"
wait_for_outer_box "192,114 870x500"
activate_form1

seen=0 toolkit=
heard_count() { grep -c '^heard' "$heard_log" || true; }
# Makes a press ($@) and waits at most 10 s for the client to hear the
# notification show; sets events to the lines since the last press and
# heard to the name it heard.
press_and_hear() {
  local before
  before="$(heard_count)"
  "$@"
  wait_for 10 sh -c "[ \"\$(grep -c '^heard' '$heard_log')\" -gt $before ]" ||
    fail "no notification was heard within 10 s of the press; the client saw: $(tail -n +$((seen + 1)) "$heard_log")"
  events="$(tail -n +$((seen + 1)) "$heard_log" | grep -v '^toolkit')"
  seen="$(wc -l <"$heard_log")"
  [[ -n "$toolkit" ]] || toolkit="$(sed -n 's/^toolkit //p' "$heard_log" | head -n 1)"
  heard="$(printf '%s\n' "$events" | sed -n 's/^heard\t//p' | tail -n 1)"
}

# What Qt's bridge sends with a name change of the notification.
expected_change() {
  case "$toolkit" in
    "Qt 6.4."*) echo object ;;
    "Qt 6.8."*) echo text ;;
    *) fail "no record of what the bridge of \"$toolkit\" sends with a name change; find out and add it here" ;;
  esac
}
# Checks that the press heard $1, after one name change of the kind Qt sends.
expect_heard() {
  local expected="$1" changes change
  echo "heard \"$heard\""
  [[ "$heard" == "$expected" ]] || fail "heard \"$heard\", not \"$expected\"; the client saw: $events"
  changes="$(printf '%s\n' "$events" | grep -c '^name-change' || true)"
  ((changes == 1)) || fail "$changes name changes came with the notice, not one: $events"
  change="$(printf '%s\n' "$events" | grep '^name-change')"
  case "$(expected_change)" in
    object) [[ "$change" == $'name-change\tobject' ]] ;;
    text) [[ "$change" == $'name-change\ttext\t'"$expected" ]] ;;
  esac || fail "$toolkit sent \"$change\" with the name change, not the $(expected_change) that the program rests on"
  [[ "$(printf '%s\n' "$events" | grep -m1 -n '^name-change' | cut -d: -f1)" -lt \
    "$(printf '%s\n' "$events" | grep -m1 -n '^heard' | cut -d: -f1)" ]] ||
    fail "the notification showed before its name changed: $events"
}

shown=0 after_shown=0
for spin in $(seq 1 40); do
  press_and_hear xdotool key Return
  digits="$("${client[@]}" digits seven)"
  echo "spin $spin: the labels read \"$digits\""
  if ((!shown)) && [[ "$digits" == *7* ]]; then
    expect_heard "$digits. Призовая картинка показана"
    shown=1
  else
    expect_heard "$digits"
  fi
  if ((shown)); then
    ((after_shown++ < 2)) || break
  fi
done
((shown)) || fail "no spin in 40 showed the picture"
echo "the toolkit: $toolkit, whose name changes carry the $(expected_change)"

# Button2 is 177 x 57 at (48, 184) of the client area.
xdotool mousemove --window "$window" 136 212
press_and_hear xdotool click 1
expect_heard "Призовая картинка скрыта"

close_form1
