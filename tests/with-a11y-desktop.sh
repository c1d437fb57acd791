#!/usr/bin/env bash
# Runs a command on a desktop of its own with the accessibility stack a screen reader finds: Xvfb and
# openbox, a session bus, the accessibility bus and registry, the screen-reader flag set. Everything
# is stopped by process id afterwards; the command's exit code is passed on.
. "$(dirname "$0")/e2e/lib.sh"
. "$(dirname "$0")/e2e/a11y_lib.sh"
start_desktop
start_a11y
QT_QPA_PLATFORM=xcb "$@"
