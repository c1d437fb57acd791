#!/usr/bin/env bash
# Runs a command on an X session of its own (Xvfb and openbox, tests/x-session.sh), then stops both
# by process id. The command's exit code is passed on.
set -u
. "$(dirname "$0")/x-session.sh"
trap stop_x_session EXIT
start_x_session || exit 1
QT_QPA_PLATFORM=xcb "$@"
