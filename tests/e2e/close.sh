#!/usr/bin/env bash
# Closing the window ends the program at once with exit code 0 and asks nothing, whatever the
# machine holds: credit inserted, or goods in the tray.
# Usage: close.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop

# Credit inserted, closed through the window manager.
start_program "$program"
wait_window "$APP_PID"
click "$WIN" "$PLUS" 3
expect_shown "$WIN" "credit inserted" CREDIT_BOX "0,30 €"
close_window "$WIN"
expect_exit "$APP_PID" 0 3
ok "closed with credit inserted: exit code 0"

# Goods in the tray, closed with the close button of the title bar.
start_program "$program"
wait_window "$APP_PID"
click "$WIN" "$PLUS" 13
expect_shown "$WIN" "13 x +" CREDIT_BOX "1,30 €"
click "$WIN" "$COLA"
expect_shown "$WIN" "goods in the tray" TRAY_SORTE "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .name')"
click_close_button "$WIN"
expect_exit "$APP_PID" 0 3
ok "closed with goods in the tray: exit code 0"
