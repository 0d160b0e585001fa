#!/usr/bin/env bash
# Label1's tool-tip on the real program in a real X server under openbox. The
# tip probe moves the pointer as a hand moves it, presses, watches the tip
# map and unmap, and holds it to its rules (see TipProbe.cpp); this starts the
# session and the program for it, and closes the window after it.
#
#   tool_tip.sh PROGRAM TIP_PROBE
#
# SEVEN_TIP_RESTS (3 unless set) is how many more times the pointer leaves,
# returns and rests until the tip has shown and gone by itself, to see the
# spread of both times.
set -euo pipefail

program="$1"
probe="$2"
rests="${SEVEN_TIP_RESTS:-3}"

# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
[[ "$rests" =~ ^[0-9]+$ ]] || fail "SEVEN_TIP_RESTS must be a whole number, not \"$rests\""
begin_session
start_x_session
QT_QPA_PLATFORM=xcb start_program "$program"
find_form1 30 "$work/program.log"
fail_log="$work/program.log"
activate_form1

# Every wait of the probe has its bound; this one ends a probe that hangs.
probe_status=0
timeout 90 "$probe" run "$window" "$rests" || probe_status=$?
((probe_status == 0)) || fail "the tool-tip checks failed (tip probe exit code $probe_status)"
close_form1
