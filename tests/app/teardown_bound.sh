#!/usr/bin/env bash
# The real program whose Qt platform hangs on its way down (STALL, preloaded,
# keeps Qt's X connection from closing once Qt's application is closing
# down): closing Form1 must still end the process with exit code 0, not
# before the program's bound of 2 s and at most 3 s after it. Without STALL,
# the same close ends it well within the bound.
#
#   teardown_bound.sh PROGRAM STALL
set -euo pipefail

program="$1"
stall="$2"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
begin_session
start_x_session

# The time now in microseconds, and a span of them in seconds.
microseconds_now() { echo "${EPOCHREALTIME//[.,]/}"; }
in_seconds() { printf '%d.%03d' $(($1 / 1000000)) $(($1 / 1000 % 1000)); }

bound=2
# Qt 6.4 warns of a missing runtime folder, and the program must write nothing else.
mkdir -m 700 "$work/runtime"
# Preload | least seconds from the close to the end | most
rows=(
  "$stall|$bound|$((bound + 3))"
  "|0|$bound"
)
for row in "${rows[@]}"; do
  IFS='|' read -r preload least most <<<"$row"
  QT_QPA_PLATFORM=xcb start_program env XDG_RUNTIME_DIR="$work/runtime" ${preload:+LD_PRELOAD="$preload"} "$program"
  find_form1 30 "$work/program.log"
  wait_for 20 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "openbox gave Form1 no frame"
  closed="$(microseconds_now)"
  wmctrl -i -c "$window"
  poll_interval=0.05 wait_for 20 sh -c "! kill -0 $program_pid" ||
    fail "${preload:-no preload}: the program did not end after its window was closed: $(program_state)"
  took=$(($(microseconds_now) - closed))
  wait_for_program_end 1 || fail "cannot read the exit code"
  ((program_status == 0)) || fail "${preload:-no preload}: exit code $program_status: $(cat "$work/program.log")"
  ((took >= least * 1000000 && took <= most * 1000000)) ||
    fail "${preload:-no preload}: ended $(in_seconds "$took") s after the close, not $least to $most s"
  [[ ! -s "$work/program.log" ]] || fail "${preload:-no preload}: wrote $(cat "$work/program.log")"
  echo "${preload:+the platform hanging on its way down: }exit code 0, $(in_seconds "$took") s after the close"
done
