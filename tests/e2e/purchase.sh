#!/usr/bin/env bash
# The real program started from outside, a purchase with the mouse read off the screen: thirteen
# coins and Cola show in the tray, the take-out leaves the tray looking as at start; then the window
# is closed and the program ends with exit code 0. What each step does to the credit and the buttons
# is the behaviour table's (tst_behaviour).
# Usage: purchase.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
start_program "$program"
wait_window "$APP_PID"
expect_shown "$WIN" "at start" CREDIT_BOX "0,00 €"
# The empty tray as it first appears, to compare with the tray after the take-out.
read -r tray_x tray_y _ _ <<<"$TRAY_SORTE"
tray="$tray_x $tray_y 140 111"
crop "$WIN" "$tray" "$E2E_TMP/tray-empty.png"

click "$WIN" "$PLUS" 13
click "$WIN" "$COLA"
expect_shown "$WIN" "after Cola" TRAY_SORTE "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .name')" \
    TRAY_PREIS "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .price')" TRAY_WECHSELGELD "0,00 €" \
    CREDIT_BOX "0,00 €"

click "$WIN" "$ENTNEHMEN"
tray_emptied() {
    screenshot
    crop "$WIN" "$tray" "$E2E_TMP/tray-now.png"
    [ "$(compare -metric AE "$E2E_TMP/tray-empty.png" "$E2E_TMP/tray-now.png" null: 2>&1)" = 0 ]
}
poll 5 tray_emptied || fail "the tray does not look as at start after \"Ware entnehmen\""
ok "the tray is empty again, as at start"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
