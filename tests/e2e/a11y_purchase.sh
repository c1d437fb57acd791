#!/usr/bin/env bash
# A keyboard purchase as a screen reader meets it: the program on a desktop of its own with the
# accessibility bus and registry, the bus's screen-reader flag set (nothing of the program's own
# switches its accessibility on), and a pyatspi client that reads the tree and collects the events
# of thirteen "+", Cola and "Ware entnehmen" pressed with the keyboard.
# Usage: a11y_purchase.sh PROGRAM
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/a11y_lib.sh"
program=$1

start_desktop
start_a11y
start_program "$program"
wait_window "$APP_PID"
activate "$WIN"
# The system's Python, which has the accessibility bindings.
/usr/bin/python3 "$(dirname "$0")/a11y_purchase.py" "$APP_PID" || fail "the accessibility checks failed"
ok "tree and events as the window shows them"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
