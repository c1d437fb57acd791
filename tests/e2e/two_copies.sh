#!/usr/bin/env bash
# Two copies started one after the other each open their own window at the stored place and keep
# their own credit and tray; closing one leaves the other running.
# Usage: two_copies.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
start_program "$program"
first=$APP_PID
wait_window "$first"
first_win=$WIN
start_program "$program"
second=$APP_PID
wait_window "$second"
second_win=$WIN
for w in "$first_win" "$second_win"; do
    [ "$(outer_geometry "$w")" = "$DESIGNED" ] || fail "window $w opened at $(outer_geometry "$w")"
done
ok "both windows open at $DESIGNED"

# Side by side, so that each can be clicked and read.
move_window "$first_win" 0 0
move_window "$second_win" 700 440

click "$first_win" "$PLUS" 3
expect_shown "$first_win" "first after 3 x + in the first" CREDIT_BOX "0,30 €"
expect_shown "$second_win" "second after 3 x + in the first" CREDIT_BOX "0,00 €"

click "$second_win" "$PLUS" 13
click "$second_win" "$COLA"
expect_shown "$second_win" "second after a Cola in the second" TRAY_SORTE \
    "$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | .name')" CREDIT_BOX "0,00 €"
expect_shown "$first_win" "first after a Cola in the second" CREDIT_BOX "0,30 €"

close_window "$first_win"
expect_exit "$first" 0 3
ok "first closed: exit code 0"
running "$second" || fail "the second copy ended with the first"
click "$second_win" "$ENTNEHMEN"
click "$second_win" "$PLUS"
expect_shown "$second_win" "second after the first closed, take-out and +" CREDIT_BOX "0,10 €"
close_window "$second_win"
expect_exit "$second" 0 3
ok "second closed: exit code 0"
