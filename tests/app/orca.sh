#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of the real program: under Xvfb
# and openbox, on a session bus of its own with the AT-SPI bus launched on it,
# the program is started first and Orca after it, as a screen reader joins a
# desktop that already runs the game. Spins by Return until the picture shows:
# after each, Orca must have spoken the three digits, and "Призовая картинка
# показана" with the spin that showed it; then a click on "убрать картинку"
# must make it say "Призовая картинка скрыта". Orca's debug log is the record
# of what it speaks ("SPEECH OUTPUT: '...'"); speech itself may go nowhere.
#
#   orca.sh PROGRAM
#
# Exits 77 (skipped) when Orca is not installed.
set -euo pipefail

program="$1"

for tool in orca dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages orca, dbus-daemon, at-spi2-core)"
    exit 77
  fi
done

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

# A home, runtime folder and settings of the session's own, so nothing of
# the machine's user is read or changed.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
wait_for 10 test -s "$work/bus" || fail "the session bus did not start: $(cat "$work/dbus.log")"
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
export DBUS_SESSION_BUS_ADDRESS

# The launcher starts the accessibility bus and names it on the X root window.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root AT_SPI_BUS | grep -q unix' || fail "the AT-SPI bus did not start: $(cat "$work/at-spi.log")"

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
# first on the path.
speech="$work/orca.log"
python="$(sed -n '1s/^#! *//p' "$(command -v orca)")"
$python - "$speech" >"$work/orca.out" 2>&1 <<'EOF' &
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
EOF
pids+=($!)
fail_log="$speech"
wait_for 40 grep -q "ORCA: Startup complete" "$speech" || fail "Orca did not start within 40 s: $(tail -n 20 "$work/orca.out")"

spoken() {
  grep -a "SPEECH OUTPUT: '" "$speech" | sed "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/"
}
heard=0
# Waits at most $1 seconds for Orca to speak a line matching the extended
# regular expression $2 after the lines already checked; sets said to it.
wait_to_hear() {
  local seconds="$1" pattern="$2"
  if ! wait_for "$seconds" sh -c "grep -a \"SPEECH OUTPUT: '\" '$speech' | tail -n +$((heard + 1)) | grep -Eq \"SPEECH OUTPUT: '($pattern)'\""; then
    echo "Orca said since the last check:" >&2
    spoken | tail -n +$((heard + 1)) >&2
    return 1
  fi
  said="$(spoken | tail -n +$((heard + 1)) | grep -E -m1 "^($pattern)$")"
  heard="$(spoken | wc -l)"
}

# Orca, started after the window, hears of the focus once it moves: Tab to
# Button2 and back.
xdotool key Tab
wait_to_hear 20 "убрать картинку push button\\." || fail "Orca never spoke Button2 when the focus came to it"
xdotool key Tab
wait_to_hear 10 "вращать push button\\." || fail "Orca never spoke Button1 when the focus came back to it"

digits='[0-9], [0-9], [0-9]'
shown=0
for spin in $(seq 1 40); do
  xdotool key Return
  wait_to_hear 10 "notification ${digits}(\\. Призовая картинка показана)?\\." ||
    fail "spin $spin: Orca did not speak its digits within 10 s"
  echo "spin $spin: Orca said \"$said\""
  if [[ "$said" == *"Призовая картинка показана"* ]]; then
    [[ "$said" == *7* ]] || fail "the picture was said to appear after a spin without a seven: $said"
    shown=1
    break
  fi
  [[ "$said" != *7* ]] || fail "a seven was spoken, but not the picture: $said"
done
((shown)) || fail "no spin in 40 showed the picture"

# Button2 is 177 x 57 at (48, 184) of the client area; the pointer comes to
# it in steps, as a hand moves it, and clicks, which gives it the focus.
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$window" $((400 - (400 - 136) * step / 8)) $((400 - (400 - 212) * step / 8))
  sleep 0.02
done
xdotool click 1
wait_to_hear 10 "notification Призовая картинка скрыта\\." || fail "Orca did not say that the picture was hidden"
echo "after the click on Button2, Orca said \"$said\""

close_form1
