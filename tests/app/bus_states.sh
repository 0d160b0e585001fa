#!/usr/bin/env bash
# The real program under every state of the session bus and the
# accessibility bus that has kept its window away or left something behind:
# buses of the test's own (fake_bus.py, which answers the handshake's first
# line and stalls, passes a real daemon's answers on late, or takes
# connections it never reads), real dbus-daemons stopped with SIGSTOP, an
# accessibility bus frozen behind a launcher that still answers, a session
# bus that would start the accessibility service when asked, addresses
# the program cannot check, and no session bus at all with dbus-launch
# installed; a working bus with its accessibility bus last, which must still
# carry the program's accessible objects.
#
# For each row: Form1 is viewable within 1.5 s of exec (within 0.6 s for the
# buses that fail at once or fill the check's half second at most) (from just before the
# exec to the moment X reports it viewable, polled every 20 ms), a spin draws
# digits, Alt+F4 ends the program with exit code 0, no process started with
# the program's environment is left, nothing is written under the HOME of the
# row's own, and while it runs it holds no socket beyond the X connection and
# the buses the row lets it use. Every row runs; the failed ones are named at
# the end.
#
#   bus_states.sh PROGRAM [ROW...]
set -euo pipefail

program="$1"
shift
all_rows=(rejected rej_no_line_end random_bytes tcp_silent unixexec_sleep unixexec_ignoring_term
  accessibility_never_reads accessibility_garbage accessibility_frozen
  unconfigured_with_dbus_launch slow_replies slow_bytes bad_escape
  frozen_path frozen_abstract nothing_listening malformed many_semicolons
  many_entries flood backlog_full accessibility_activatable working)
rows=("$@")
((${#rows[@]})) || rows=("${all_rows[@]}")

here="$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$here/../support/xsession.sh"
fake_bus="$here/fake_bus.py"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-daemon dbus-send dbus-launch python3 "$launcher"; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash tools/install-deps.sh --test)"
done
begin_session
start_x_session
poll_interval=0.02

# A real session bus on a socket of the row's folder; sets daemon_pid and
# daemon_address.
start_daemon() {
  local name="$1" address="${2:-unix:path=$row/$1}"
  dbus-daemon --session --nofork --address="$address" --print-address=3 3>"$row/$name.address" 2>"$row/$name.log" &
  daemon_pid=$!
  row_pids+=("$daemon_pid")
  wait_for 10 test -s "$row/$name.address" || fail "dbus-daemon did not start: $(cat "$row/$name.log")"
  daemon_address="$(head -n1 "$row/$name.address")"
  dbus-send --bus="$daemon_address" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null ||
    fail "the bus at $daemon_address does not answer even before the row changes it"
}

# A bus of fake_bus.py; sets fake_address and fake_log.
start_fake() {
  local name="$1" where="$2"
  shift 2
  fake_log="$row/$name.connections"
  python3 "$fake_bus" "$row/$name.ready" "$fake_log" "$where" "$@" 2>"$row/$name.log" &
  row_pids+=($!)
  wait_for 10 test -s "$row/$name.ready" || fail "the fake bus did not start: $(cat "$row/$name.log")"
  fake_address="$(head -n1 "$row/$name.ready")"
  [[ "$fake_address" == tcp:* ]] || fake_address="${fake_address/abstract:/unix:abstract=}"
  fake_address="${fake_address/#unix:\//unix:path=/}"
}

freeze() {
  kill -STOP "$1"
  frozen+=("$1")
}

# A working session bus with the AT-SPI launcher on it, which names its
# accessibility bus on the X root window; sets accessibility_address and
# accessibility_pid (that bus's own dbus-daemon).
start_accessibility() {
  start_daemon session
  session="$daemon_address"
  mkdir -p "$row/launcher-home" "$row/launcher-runtime"
  chmod 700 "$row/launcher-runtime"
  HOME="$row/launcher-home" XDG_RUNTIME_DIR="$row/launcher-runtime" GSETTINGS_BACKEND=memory \
    DBUS_SESSION_BUS_ADDRESS="$session" "$launcher" --launch-immediately >"$row/launcher.log" 2>&1 &
  local launcher_pid=$!
  row_pids+=("$launcher_pid")
  wait_for 20 sh -c 'xprop -root AT_SPI_BUS | grep -q unix' || fail "the AT-SPI bus did not start: $(cat "$row/launcher.log")"
  accessibility_address="$(dbus-send --bus="$session" --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')"
  accessibility_pid="$(pgrep -P "$launcher_pid" dbus-daemon)" || fail "the launcher's own dbus-daemon is not running"
}

# Each row sets session and accessibility (the two variables as the program
# is given them, unset when empty), buses: how many bus sockets the program
# may hold (Qt's own connections to the buses that work), and within: the
# bound on the window in milliseconds.
row_rejected() {
  start_fake bus "unix:$row/bus" reply 'REJECTED EXTERNAL\r\n'
  session="$fake_address"
}
row_rej_no_line_end() {
  start_fake bus "unix:$row/bus" reply REJ
  session="$fake_address"
}
row_random_bytes() {
  start_fake bus "unix:$row/bus" random
  session="$fake_address"
}
row_tcp_silent() {
  start_fake bus tcp noread
  session="$fake_address"
}
row_unixexec_sleep() {
  # A program that starts and never speaks (without argv1 sleep fails at once).
  session="unixexec:path=/bin/sleep,argv1=100"
}
row_unixexec_ignoring_term() {
  # sh -c "trap '' TERM; sleep 100": a program that outlives SIGTERM, which
  # is all a D-Bus library sends the program of an address it lets go.
  session="unixexec:path=/bin/sh,argv1=-c,argv2=trap%20%27%27%20TERM%3b%20sleep%20100"
}
row_accessibility_never_reads() {
  start_daemon session
  session="$daemon_address" buses=1
  start_fake a11y "unix:$row/a11y" noread
  accessibility="$fake_address"
}
row_accessibility_garbage() {
  start_daemon session
  session="$daemon_address" buses=1
  start_fake a11y "unix:$row/a11y" garbage
  accessibility="$fake_address"
}
row_accessibility_frozen() {
  start_accessibility
  freeze "$accessibility_pid"
  dbus-send --bus="$session" --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "the launcher does not answer with its bus stopped"
  buses=1
}
row_unconfigured_with_dbus_launch() {
  :
}
row_slow_replies() {
  start_daemon real
  start_fake bus "unix:$row/bus" delay 490 "$row/real"
  session="$fake_address"
}
row_slow_bytes() {
  start_daemon real
  start_fake bus "unix:$row/bus" trickle 200 "$row/real"
  session="$fake_address"
}
row_bad_escape() {
  # Sockets by the names careless readings of the address give: the text as
  # it stands, and "%zz" taken for one byte as lenient decoders do (0xFA);
  # libdbus refuses the address, so nobody may connect to either.
  start_fake literal "unix:$row/bus%zz" reply 'REJECTED EXTERNAL\r\n'
  untouched="$fake_log"
  start_fake decoded "unix:$row/bus"$'\xfa' reply 'REJECTED EXTERNAL\r\n'
  untouched+=" $fake_log"
  session="unix:path=$row/bus%zz"
}
row_frozen_path() {
  start_daemon session
  freeze "$daemon_pid"
  session="$daemon_address"
}
row_frozen_abstract() {
  start_daemon session "unix:abstract=seven-bus-$$-$RANDOM"
  freeze "$daemon_pid"
  session="$daemon_address"
}
row_nothing_listening() {
  session="unix:path=$row/nobody-here" within=600
}
row_malformed() {
  session="no colon, no transport" within=600
}
row_many_semicolons() {
  session="$(printf ';%.0s' $(seq 60000))" within=600
}
row_many_entries() {
  session="$(for n in $(seq 4000); do printf 'unix:path=/nonexistent/%d;' "$n"; done)" within=600
}
row_flood() {
  start_fake bus "unix:$row/bus" flood
  session="$fake_address" within=600
}
row_backlog_full() {
  start_fake bus "unix:$row/bus" backlog
  session="$fake_address" within=600
}
row_accessibility_activatable() {
  # A session bus that starts org.a11y.Bus when a call asks for it, as a
  # desktop's bus does; the program asks without starting it, so the
  # service, which only notes that it was started, must never run.
  mkdir -p "$row/services"
  printf '#!/bin/sh\necho started >%s\n' "$row/a11y-started" >"$row/a11y-service.sh"
  printf '[D-BUS Service]\nName=org.a11y.Bus\nExec=/bin/sh %s\n' "$row/a11y-service.sh" >"$row/services/org.a11y.Bus.service"
  cat >"$row/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$row/session</listen>
  <servicedir>$row/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$row/session.conf" --nofork --print-address=3 3>"$row/session.address" 2>"$row/session.log" &
  row_pids+=($!)
  wait_for 10 test -s "$row/session.address" || fail "dbus-daemon did not start: $(cat "$row/session.log")"
  session="$(head -n1 "$row/session.address")" buses=1 never_started="$row/a11y-started"
}
row_working() {
  start_accessibility
  buses=2 accessible=1
}

end_row() {
  local pid
  for pid in "${frozen[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
  done
  [[ -z "${program_pid:-}" ]] || kill -9 "$program_pid" 2>/dev/null || true
  # What a failed row's program started, such as an address's program.
  for pid in $(processes_of_the_run); do
    kill -9 "$pid" 2>/dev/null || true
  done
  pids=("${row_pids[@]}")
  stop_started_processes
  xprop -root -remove AT_SPI_BUS 2>/dev/null || true
}

# The processes started with the row's program environment, by process id.
processes_of_the_run() {
  grep -lsz "^SEVEN_BUS_ROW=$mark\$" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

milliseconds_since() {
  awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%d", (to - from) * 1000 }'
}

bus_sockets() {
  local fd count=0
  for fd in "/proc/$program_pid/fd/"*; do
    [[ "$(readlink "$fd" 2>/dev/null)" == socket:* ]] && count=$((count + 1))
  done
  echo "$count"
}

# Whether a connection of the program's is on the accessibility bus.
joined_accessibility_bus() {
  local name
  for name in $(dbus-send --bus="$accessibility_address" --print-reply=literal --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames); do
    [[ "$name" == :* ]] || continue
    [[ "$(dbus-send --bus="$accessibility_address" --print-reply=literal --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | awk '{ print $2 }')" == "$program_pid" ]] && return 0
  done
  return 1
}

digits_drawn() {
  import -window "$window" "$row/shot.png" && [[ "$(count_colour "$row/shot.png" "$digit_colour" 100x121+408+0)" -gt 50 ]]
}

run_row() {
  local name="$1"
  row="$work/$name"
  mkdir -p "$row/home" "$row/runtime"
  chmod 700 "$row/runtime"
  row_pids=() frozen=() mark='' session='' accessibility='' buses=0 accessible=0 untouched='' program_pid='' within=1500 never_started=''
  trap end_row EXIT
  "row_$name"
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
  [[ -z "$session" ]] || export DBUS_SESSION_BUS_ADDRESS="$session"
  [[ -z "$accessibility" ]] || export AT_SPI_BUS_ADDRESS="$accessibility"
  mark="seven-bus-states-$$-$name"
  local started shown
  started=$EPOCHREALTIME
  HOME="$row/home" XDG_RUNTIME_DIR="$row/runtime" SEVEN_BUS_ROW="$mark" QT_QPA_PLATFORM=xcb "$program" >"$row/program.log" 2>&1 &
  program_pid=$!
  row_pids+=("$program_pid")
  wait_for 10 sh -c 'xwininfo -name Form1 | grep -q "Map State: IsViewable"' ||
    fail "no viewable Form1 within 10 s: $(cat "$row/program.log")"
  shown="$(milliseconds_since "$started")"
  ((shown <= within)) || fail "Form1 viewable $shown ms after exec, not within $within ms"
  find_form1 1
  activate_form1
  xdotool key Return
  wait_for 5 digits_drawn || fail "no digit drawn in Label1 after Return"
  if ((accessible)); then
    wait_for 5 joined_accessibility_bus || fail "the program is not on the working accessibility bus"
  fi
  local sockets
  sockets="$(bus_sockets)"
  ((sockets <= 1 + buses)) || fail "$sockets sockets open, more than the X connection and $buses bus(es): $(ls -l "/proc/$program_pid/fd/")"
  xdotool key alt+F4
  wait_for_program_end 20 || fail "the program did not end after Alt+F4: $(program_state)"
  ((program_status == 0)) || fail "exit code $program_status after Alt+F4: $(cat "$row/program.log")"
  local left
  left="$(for pid in $(processes_of_the_run); do tr '\0' ' ' <"/proc/$pid/cmdline"; done)" || true
  [[ -z "$left" ]] || fail "left running: $left"
  [[ -z "$(find "$row/home" -mindepth 1 -print -quit)" ]] || fail "written under HOME: $(find "$row/home" -mindepth 1)"
  local log
  for log in $untouched; do
    [[ ! -s "$log" ]] || fail "the program connected to $log, a socket its address does not name"
  done
  [[ -z "$never_started" || ! -e "$never_started" ]] || fail "the program had its session bus start org.a11y.Bus"
  echo "$name: Form1 viewable after $shown ms, $sockets socket(s), ended with exit code 0"
}

failed=()
for name in "${rows[@]}"; do
  declare -F "row_$name" >/dev/null || fail "no row named $name"
  (run_row "$name") || failed+=("$name")
done
((${#failed[@]} == 0)) || fail "${#failed[@]} of ${#rows[@]} rows failed: ${failed[*]}"
echo "all ${#rows[@]} rows passed"
