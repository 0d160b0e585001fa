# Shared by the scripts that drive the program in a real X server: a scratch
# directory and background processes that are cleaned up on exit, Xvfb on a
# free display under the openbox window manager, bounded polling, the
# program's window Form1 found, measured with its frame, activated and closed
# through the window manager, and a colour counted in a screenshot. Source it
# from a script running under `set -euo pipefail`, by a path relative to that
# script:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
#   skip_unless_installed "orca, at-spi2-core" orca /usr/libexec/at-spi-bus-launcher   # or exits 77
#   rerun_on_own_session_bus "$@"      # (first, where a session bus is needed)
#   begin_session                      # sets work, empties pids, traps EXIT
#   start_x_session                    # Xvfb and openbox; exports DISPLAY
#                                      # (start_x_session 1280x1024x8 -cc 4: another screen)
#   start_accessibility_buses          # an AT-SPI bus on that session bus
#   QT_QPA_PLATFORM=xcb start_program "$program"   # sets program_pid
#   find_form1 30 "$work/program.log"  # sets window
#   wait_for_outer_box "192,114 870x500"   # framed and placed there
#   start_form1 "$program"             # all four above, for the program on xcb
#   activate_form1                     # the active window
#   press_return_until_a_win 1 picture_shown   # spins until a check passes
#   close_form1                        # closed by openbox, then expects exit code 0
#   qt_version                         # 6.4.2 or 6.8.2, from Debian's package
#   expect_wayland_broke RUN STATUS LOG   # Qt's own end on a compositor that died
#
# A script may append its own background processes to pids, and may set
# poll_interval (wait_for's pause, 0.1 s) and fail_log (a file whose last
# 40 lines fail also shows). Every function returns 0 or calls fail, except
# wait_for and wait_for_program_end, which return 1 when time runs out.
# Xvfb's screen is screen_size (1280x1024) as start_x_session is called.

# shellcheck shell=bash

poll_interval=0.1
screen_size=1280x1024
fail_log=
pids=()

# The colours the window description gives, as ImageMagick spells them: the
# window's own, the digits' (and the banner's text), the banner's. They are
# for the scripts that source this.
# shellcheck disable=SC2034
window_colour='#A6CAF0' digit_colour='#FF0000' banner_colour='#FFFF00'

# Exits 77 (skipped) unless each command after the first argument is
# installed; the first names the Debian packages that bring them.
skip_unless_installed() {
  local packages="$1" tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (Debian packages $packages)"
      exit 77
    fi
  done
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$fail_log" && -s "$fail_log" ]]; then
    tail -n 40 "$fail_log" >&2 || true
  fi
  exit 1
}

# Polls a command until it succeeds, for at most the given number of seconds.
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_interval"
  done
}

# The number of pixels of colour $2 (as #RRGGBB) in the box $3 (WxH+X+Y) of picture $1.
count_colour() {
  convert "$1" -crop "$3" +repage txt:- | grep -ci " $2 " || true
}

# The number of pixels in which pictures $1 and $2 differ, as compare's
# absolute-error metric counts them. ImageMagick prints the count alone or,
# from 7.1.2, with its normalised share after it ("0 (0)"); where compare
# says no count at all, what it said instead.
differing_pixels() {
  local said
  said="$(compare -metric AE "$1" "$2" null: 2>&1 || true)"
  if [[ "$said" =~ ^([0-9][0-9.e+]*)([[:space:]]|$) ]]; then
    echo "${BASH_REMATCH[1]}"
  else
    echo "$said"
  fi
}

# Asks every process in pids to end, and kills those still there after 5 s.
stop_started_processes() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
  done
}

end_session() {
  stop_started_processes
  rm -rf "$work"
}

# A script with more to undo on exit replaces the trap with its own, which
# calls stop_started_processes and removes $work.
begin_session() {
  work="$(mktemp -d)"
  pids=()
  trap end_session EXIT
}

# A loaded machine has been seen to take more than 20 s to bring up openbox.
# Arguments, if any, are the screen (WxHxDEPTH) and more options for Xvfb.
# shellcheck disable=SC2120 # the scripts give it their screens
start_x_session() {
  local screen="${1:-${screen_size}x24}"
  if (($#)); then shift; fi
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" "$@" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_for 60 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY

  # openbox was once seen never to take the screen on a loaded machine, so a
  # second one is started before giving up.
  start_openbox 45 || start_openbox 60 || fail "openbox is not managing the screen: $(tail -n 20 "$work/openbox.log")"
}

# Starts openbox and waits at most $1 seconds until it manages the screen;
# an openbox that does not is stopped again.
start_openbox() {
  local seconds="$1" openbox_pid
  openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
  if wait_for "$seconds" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    return 0
  fi
  echo "openbox did not take the screen within $seconds s (running: $(kill -0 "$openbox_pid" 2>/dev/null && echo yes || echo no))" >&2
  kill "$openbox_pid" 2>/dev/null || true
  return 1
}

# Runs the calling script again, with the arguments given, under a session
# bus of its own that dbus-run-session starts first and stops when the script
# ends, with the script's exit code. In the script run again it returns at
# once. Call it before begin_session.
rerun_on_own_session_bus() {
  # dbus-run-session takes this shell's process id by exec, so the script run
  # again sees it as its parent's, which an inherited variable would not be.
  if [[ "${SEVEN_OWN_SESSION_BUS:-}" == "$PPID" ]]; then
    unset SEVEN_OWN_SESSION_BUS
    own_session_bus=1
    return 0
  fi
  SEVEN_OWN_SESSION_BUS=$$ exec dbus-run-session -- bash "$0" "$@"
}

# A session of its own for a screen reader and the program: a home, runtime
# folder and settings in $work, so nothing of the machine's user is read or
# changed, and the AT-SPI bus, which the launcher starts on the script's own
# session bus (rerun_on_own_session_bus) and names on the X root window.
# Exports the session's variables; needs the X session.
start_accessibility_buses() {
  [[ -n "${own_session_bus:-}" && -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] ||
    fail "start_accessibility_buses needs a session bus of the script's own: call rerun_on_own_session_bus first"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" GSETTINGS_BACKEND=memory
  unset AT_SPI_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  pids+=($!)
  wait_for 20 sh -c 'xprop -root AT_SPI_BUS | grep -q unix' || fail "the AT-SPI bus did not start: $(cat "$work/at-spi.log")"
}

# Starts a command in the background with its output in $work/program.log.
start_program() {
  "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# Waits at most $1 seconds for the program's window and sets window to its id.
# Given a log as $2, the failure shows what the program wrote there.
find_form1() {
  local seconds="$1" log="${2:-}"
  wait_for "$seconds" xwininfo -name Form1 || fail "no window named Form1 appeared${log:+: $(cat "$log")}"
  window="$(xwininfo -name Form1 | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')" || true
  [[ -n "$window" ]] || fail "cannot read the id of Form1"
}

# The frame the window manager draws around Form1, as "LEFT RIGHT TOP BOTTOM".
frame_extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}

# The box on the screen of the window with id $1, without any frame, as
# "X Y WIDTH HEIGHT".
window_geometry() {
  xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p; s/^ *Absolute upper-left Y: *//p; s/^ *Width: *//p; s/^ *Height: *//p' | paste -sd' '
}

# Form1's box on the screen, frame included, as "X,Y WxH".
outer_box() {
  local x y width height left right top bottom
  read -r x y width height <<<"$(window_geometry "$window")"
  read -r left right top bottom <<<"$(frame_extents)"
  echo "$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
}

# The window manager places and frames the window asynchronously: waits at
# most 20 s until Form1 has a frame, then at most 10 s until its outer box is
# $1 ("X,Y WxH").
wait_for_outer_box() {
  local expected="$1" deadline
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "openbox gave Form1 no frame"
  deadline=$((SECONDS + 10))
  until [[ "$(outer_box)" == "$expected" ]]; do
    ((SECONDS < deadline)) || fail "Form1's outer box is $(outer_box), not $expected (frame $(frame_extents))"
    sleep 0.1
  done
}

# Starts the X session and the program in it on Qt's xcb platform, and
# waits until Form1 is framed at its described outer box.
start_form1() {
  # shellcheck disable=SC2119 # the default screen
  start_x_session
  QT_QPA_PLATFORM=xcb start_program "$@"
  find_form1 30 "$work/program.log"
  wait_for_outer_box "192,114 870x500"
}

# Activates Form1 through the window manager and waits at most 10 s until it
# is the active window.
activate_form1() {
  xdotool windowactivate --sync "$window"
  wait_for 10 sh -c "[ \"\$(xdotool getactivewindow)\" = \"$((window))\" ]" || fail "Form1 did not become active"
}

# A spin wins, and the picture shows, when any of its three digits is a 7,
# each with chance 1/10: so with chance 1 - 0.9^3 = 27.1 %, and misses with
# chance 0.729. These two numbers follow the game's rule. A wait for a win
# presses Return at most win_presses times, the fewest with which it misses
# by chance less than once in ten million (0.729^51 = 1.0e-7), so that a
# script with a few such waits fails by chance less than once in a million
# runs.
seven_chance_per_digit=0.1 digits_per_spin=3
win_presses="$(awk -v seven="$seven_chance_per_digit" -v digits="$digits_per_spin" 'BEGIN {
  miss = (1 - seven) ^ digits
  for (presses = 1; miss ^ presses >= 1e-7; ++presses) {}
  print presses
}')"

# Presses Return until the command after $1 succeeds, at most win_presses
# times, polling it for at most $1 seconds after each press. Sets presses to
# how many it took; returns 1 when they run out.
press_return_until_a_win() {
  local seconds="$1"
  shift
  presses=0
  until "$@" >/dev/null 2>&1; do
    ((presses < win_presses)) || return 1
    xdotool key Return
    presses=$((presses + 1))
    wait_for "$seconds" "$@" && break
  done
  return 0
}

# Waits at most $1 seconds for the program to end and sets program_status to
# its exit code.
wait_for_program_end() {
  timeout "$1" tail --pid="$program_pid" -f /dev/null || return 1
  program_status=0
  wait "$program_pid" || program_status=$?
}

# Where a program that should have ended stands: its window, the active
# window, and what its main thread is doing (when gdb is installed).
program_state() {
  echo "Form1 $(xwininfo -id "$window" 2>&1 | sed -n 's/^ *Map State: *//p'), active window $(xdotool getactivewindow 2>&1) (Form1 is $((window)))"
  if command -v gdb >/dev/null; then
    gdb -batch -p "$program_pid" -ex bt 2>/dev/null | grep '^#' | head -n 12
  fi
}

# Asks openbox to close Form1, as its title bar's close button does
# (_NET_CLOSE_WINDOW); openbox sends the program WM_DELETE_WINDOW.
close_form1() {
  # openbox closes only the windows it manages.
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "openbox gave Form1 no frame"
  # Not Alt+F4, which openbox turns into the same request: on two loaded
  # cores, as the first key of a session, it was lost now and then while the
  # program idled in its event loop with Form1 mapped and active.
  wmctrl -i -c "$window"
  wait_for_program_end 20 || fail "the program did not end after its window was closed: $(program_state)"
  ((program_status == 0)) || fail "exit code $program_status after closing the window: $(cat "$work/program.log")"
  echo "closed through the window manager; exit code 0"
}

# The Qt the program runs on (6.4.2), as Debian's package says.
qt_version() {
  dpkg-query -W -f '${Version}\n' 'libqt6core6*' 2>/dev/null | sed -n 's/^\([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' | head -n1
}

# Qt's own end when the Wayland compositor dies under it as it starts, from
# the exit status $2 and the output $3 of a run called $1. Qt 6.4 notices in
# its Wayland thread as the platform starts, and ends the process with exit
# code 1 and its one line; Qt 6.8 notices once the event loop runs, after
# the messages held until then are shown, and ends it with 255.
wayland_broke="The Wayland connection broke. Did the Wayland compositor die?"
expect_wayland_broke() {
  local run="$1" status="$2" output="$3" code=255 last
  last="$(tail -n1 "$output")"
  if [[ "$(qt_version)" == 6.4.* ]]; then
    code=1
    (($(wc -l <"$output") == 1)) || fail "$run, Qt 6.4: not one line: $(cat "$output")"
  fi
  if ((status != code)) || [[ "$last" != "$wayland_broke" ]]; then
    fail "$run, Qt $(qt_version): exit code $status and \"$(cat "$output")\", not $code and last \"$wayland_broke\""
  fi
}
