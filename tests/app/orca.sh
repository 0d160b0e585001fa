#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of the real program: under Xvfb
# and openbox, on a session bus of its own with the AT-SPI bus launched on it,
# the program is started first and Orca after it, as a screen reader joins a
# desktop that already runs the game. The focus moved to each button must
# be spoken with its caption and role. Spins by Return until the picture
# shows: after each, Orca must have spoken that spin's own digits, as the
# labels read then, and "Призовая картинка показана" with the spin that showed
# it; then a click on "убрать картинку" must make it say "Призовая картинка
# скрыта". Orca's debug log is the record of what it speaks ("SPEECH OUTPUT:
# '...'"); speech itself may go nowhere. Runs with Orca 43 and Orca 48.
#
#   orca.sh PROGRAM
#
# Exits 77 (skipped) when Orca is not installed.
set -euo pipefail

program="$1"
# Debian's Python, which has pyatspi, whatever python3 comes first in PATH.
client=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/notice_client.py")

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
skip_unless_installed "orca, dbus-daemon, at-spi2-core" orca dbus-daemon /usr/libexec/at-spi-bus-launcher
rerun_on_own_session_bus "$@"
begin_session
start_x_session
start_accessibility_buses

QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30 "$work/program.log"
wait_for_outer_box "192,114 870x500"
activate_form1

# Orca is started as its launcher, /usr/bin/orca, starts it, with two
# differences. The launcher refuses to start while any other Orca of the same
# user runs anywhere on the machine (another test, another session), so
# Orca's own main is called here. And the launcher writes the debug log
# through a buffer that reaches the file only now and then; here each line
# reaches it at once. The Python is the launcher's own, whatever python3 is
# first on the path. Orca 48 spells the settings manager's functions in
# snake case, Orca 43 in camel case.
speech="$work/orca.log"
python="$(sed -n '1s/^#! *//p' "$(command -v orca)")"
$python - "$speech" >"$work/orca.out" 2>&1 <<'EOF' &
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
from orca import settings_manager
if hasattr(settings_manager, "get_manager"):
    manager = settings_manager.get_manager()
    prefs_dir = manager.get_prefs_dir
else:
    manager = settings_manager.getManager()
    prefs_dir = manager.getPrefsDir
manager.activate(None, {})
sys.path.insert(0, prefs_dir())
sys.exit(orca.main())
EOF
pids+=($!)
fail_log="$speech"
# The last line Orca logs before its event loop, with its listeners
# registered: Orca 43 words it the first way, Orca 48 the second.
wait_for 40 grep -Eq "ORCA: (Startup complete notification made|Starting Atspi main event loop)" "$speech" ||
  fail "Orca did not start within 40 s: $(tail -n 20 "$work/orca.out")"
orca_version="$($python -c 'from orca import orca_platform; print(orca_platform.version)')"
echo "Orca $orca_version"
# Where the two Orcas word it differently: the role Orca speaks after a push
# button's name, "push button" in Orca 43 (with at-spi2-core 2.46) and
# "button" in Orca 48 (with at-spi2-core 2.56); and the end of a
# notification's text, which Orca 43 speaks as an object, ending it with a
# full stop, and Orca 48 as a message, as it is.
case "$orca_version" in
  43.*) button="push button" notice_end="." ;;
  *) button="button" notice_end="" ;;
esac

# What Orca said, an utterance a line.
spoken() {
  grep -a "SPEECH OUTPUT: '" "$speech" | sed "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/"
}
heard=0
# What Orca said after the lines already checked, its utterances joined by
# spaces: Orca 43 speaks a notification's role and text as one utterance,
# Orca 48 as two, and the words are the same.
said_since() {
  spoken | tail -n +$((heard + 1)) | paste -sd ' ' -
}
# Waits at most $1 seconds for what Orca says after the lines already checked
# to match the extended regular expression $2; sets said to all of it and
# counts it as checked.
wait_to_hear() {
  local seconds="$1" pattern="$2"
  local deadline=$((SECONDS + seconds))
  until said="$(said_since)" && [[ "$said" =~ $pattern ]]; do
    if ((SECONDS >= deadline)); then
      echo "Orca said since the last check: $said" >&2
      return 1
    fi
    sleep "$poll_interval"
  done
  heard="$(spoken | wc -l)"
}
# Fails, saying $2, unless what Orca said holds the words $1.
expect_said() {
  [[ " $said " == *" $1 "* ]] || fail "$2: Orca said \"$said\", not \"$1\""
}

# Orca, started after the window, hears of the focus once it moves: Tab to
# Button2 and back.
xdotool key Tab
wait_to_hear 20 "убрать картинку $button" || fail "Orca never spoke Button2 when the focus came to it"
expect_said "убрать картинку $button." "the focus on Button2"
xdotool key Tab
wait_to_hear 10 "вращать $button" || fail "Orca never spoke Button1 when the focus came back to it"
expect_said "вращать $button." "the focus back on Button1"

shown=0
for spin in $(seq 1 40); do
  xdotool key Return
  wait_to_hear 10 "notification [0-9], [0-9], [0-9]" || fail "spin $spin: Orca did not speak digits within 10 s"
  # The spin has been told, so it is over: the labels, asked afresh through
  # AT-SPI with nothing kept from before, read its digits.
  digits="$("${client[@]}" digits seven)"
  echo "spin $spin: Orca said \"$said\"; the labels read \"$digits\""
  if [[ "$digits" == *7* ]]; then
    expect_said "notification $digits. Призовая картинка показана$notice_end" "spin $spin, which showed the picture"
    shown=1
    break
  fi
  expect_said "notification $digits$notice_end" "spin $spin"
done
((shown)) || fail "no spin in 40 showed the picture"

# Button2 is 177 x 57 at (48, 184) of the client area; the pointer comes to
# it in steps, as a hand moves it, and clicks, which gives it the focus.
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$window" $((400 - (400 - 136) * step / 8)) $((400 - (400 - 212) * step / 8))
  sleep 0.02
done
xdotool click 1
wait_to_hear 10 "notification Призовая картинка" || fail "Orca did not say what became of the picture"
echo "after the click on Button2, Orca said \"$said\""
expect_said "notification Призовая картинка скрыта$notice_end" "the click on Button2"

close_form1
