#!/usr/bin/env bash
# The real program started with standard streams that a careless parent
# leaves it: for each row of redirections below, Form1 must come up and
# answer (Return draws digits), a stream that was closed must be /dev/null in
# the running program and an output stream left open must not be, and
# Alt+F4 must end it with exit code 0. Qt is given a
# style that does not exist, so that it writes a warning on every Qt as it
# starts: into the X connection, once, when stderr was closed and the X
# connection took its number; into a pipe nobody reads, where SIGPIPE ended
# the program before its window.
#
#   standard_streams.sh PROGRAM
set -euo pipefail

# shellcheck disable=SC2034 # run through eval, with the row's redirections
program="$1"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

# fd 6: the writing end of a pipe whose reader has quit.
mkfifo "$work/pipe"
# shellcheck disable=SC2094 # both ends of the one pipe, and then the reader closed
exec 5<>"$work/pipe" 6>"$work/pipe" 5<&-

# Redirections | the streams that must be /dev/null in the program
rows=(
  "2>&-|2"
  "<&-|0"
  ">&-|1"
  "<&- >&- 2>&-|0 1 2"
  "2>&6|"
)

digits_drawn() {
  import -window "$window" "$work/shot.png" && [[ "$(count_colour "$work/shot.png" "$digit_colour" 100x121+408+0)" -gt 50 ]]
}

for row in "${rows[@]}"; do
  redirections="${row%%|*}"
  read -r -a null_streams <<<"${row#*|}"
  # The closed ones stay closed: the program's output goes to the log only
  # where the row leaves a stream open.
  eval "env -u QT_QPA_PLATFORM QT_STYLE_OVERRIDE=no-such-style \"\$program\" >\"\$work/program.log\" 2>&1 $redirections &"
  program_pid=$!
  pids+=("$program_pid")
  find_form1 30 "$work/program.log"
  for fd in "${null_streams[@]}"; do
    [[ "$(readlink "/proc/$program_pid/fd/$fd")" == /dev/null ]] ||
      fail "$redirections: fd $fd is $(readlink "/proc/$program_pid/fd/$fd"), not /dev/null"
  done
  # An output stream the row left open is still the one it was given.
  for fd in 1 2; do
    [[ " ${null_streams[*]} " == *" $fd "* ]] && continue
    [[ "$(readlink "/proc/$program_pid/fd/$fd")" != /dev/null ]] ||
      fail "$redirections: fd $fd, which was open, is /dev/null in the program"
  done
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "$redirections: openbox gave Form1 no frame"
  activate_form1
  xdotool key Return
  wait_for 10 digits_drawn || fail "$redirections: Form1 does not answer: no digits after Return ($(program_state))"
  xdotool key alt+F4
  wait_for_program_end 20 || fail "$redirections: Alt+F4 did not end the program: $(program_state)"
  ((program_status == 0)) || fail "$redirections: exit code $program_status after Alt+F4: $(cat "$work/program.log")"
  echo "$redirections: Form1 answered${null_streams[*]:+, fds ${null_streams[*]} on /dev/null}, Alt+F4 gave exit code 0"
done
