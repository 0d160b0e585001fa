#!/usr/bin/env bash
# Runs a test program where Qt hands a screen reader's bridge its events: under
# Xvfb and openbox, with a session bus and an AT-SPI bus of its own, on Qt's
# xcb platform with its AT-SPI bridge kept on. Qt's offscreen platform has no
# bridge, and without one Qt hands no event on. The program's exit code is
# the script's.
#
#   under_bridge.sh PROGRAM [ARGS...]
#
# Exits 77 (skipped) when the AT-SPI bus is not installed.
set -euo pipefail

# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
skip_unless_installed "xvfb, openbox, dbus-daemon, at-spi2-core" Xvfb openbox dbus-daemon /usr/libexec/at-spi-bus-launcher
rerun_on_own_session_bus "$@"
begin_session
start_x_session
start_accessibility_buses
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$@"
