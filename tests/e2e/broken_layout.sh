#!/usr/bin/env bash
# An error while the window is created (here: its layout names a control the window class does not
# have) opens no machine window: an "Application Error" box says what went wrong, standard error
# says the same, and once the box is dismissed the program ends with exit code 1.
# Usage: broken_layout.sh PROGRAM_WITH_BROKEN_LAYOUT
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
start_program "$program"
wait_window "$APP_PID" "Application Error"
box=$WIN
ok "an \"Application Error\" box is shown"
window_of "$APP_PID" "$CAPTION" >/dev/null && fail "the machine window was shown as well"

if ! grep -q '^Application Error$' <(stderr_of "$APP_PID") || ! grep -q 'B_Unknown' <(stderr_of "$APP_PID"); then
    fail "standard error does not name the unknown control: $(stderr_of "$APP_PID")"
fi
ok "standard error: $(grep 'B_Unknown' <(stderr_of "$APP_PID"))"

running "$APP_PID" || fail "the program ended before its box was dismissed"
xdotool key --window "$box" Return
expect_exit "$APP_PID" 1 3
ok "box dismissed with Return: exit code 1"
