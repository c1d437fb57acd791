#!/usr/bin/env bash
# A whole purchase with the mouse: thirteen coins, Cola, take the goods out, and the machine takes
# coins again; then the window is closed and the program ends with exit code 0.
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
expect_shown "$WIN" "after 13 x +" CREDIT_BOX "1,30 €"

click "$WIN" "$COLA"
expect_shown "$WIN" "after Cola" TRAY_SORTE "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .name')" \
    TRAY_PREIS "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .price')" TRAY_WECHSELGELD "0,00 €" \
    CREDIT_BOX "0,00 €"

# While the goods are in the tray, "+" takes no coin.
click "$WIN" "$PLUS"
click "$WIN" "$ENTNEHMEN"
tray_emptied() {
    screenshot
    crop "$WIN" "$tray" "$E2E_TMP/tray-now.png"
    [ "$(compare -metric AE "$E2E_TMP/tray-empty.png" "$E2E_TMP/tray-now.png" null: 2>&1)" = 0 ]
}
poll 5 tray_emptied || fail "the tray does not look as at start after \"Ware entnehmen\""
ok "the tray is empty again, as at start"
expect_shown "$WIN" "after the take-out" CREDIT_BOX "0,00 €"

click "$WIN" "$PLUS"
expect_shown "$WIN" "after one more +" CREDIT_BOX "0,10 €"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
