#!/usr/bin/env bash
# Takes the two screenshots in docs/: the window as it opens, and after a purchase (13 x "+", Cola).
# Builds nothing: pass the built program (default build/src/app/Molvendra). Runs it on an X server
# and window manager of its own and stops both by process id.
# Usage: scripts/screenshot.sh [PROGRAM]
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/src/app/Molvendra}")
[ -x "$program" ] || { echo "no program at $program: build it first (scripts/build.sh)" >&2; exit 1; }
. "$root/tests/e2e/lib.sh"

# save_window WIN FILE: the window with its frame, from a fresh screenshot.
save_window() {
    local x y w h
    screenshot
    read -r x y w h <<<"$(outer_geometry "$1" | tr ',x' '  ')"
    convert "$E2E_TMP/screen.miff" -crop "${w}x${h}+$x+$y" +repage -strip "$2"
    ok "$2 (${w} x ${h})"
}

mkdir -p "$root/docs"
start_desktop
start_program "$program"
wait_window "$APP_PID"
# Painted once the credit box reads.
expect_shown "$WIN" "at start" CREDIT_BOX "0,00 €"
save_window "$WIN" "$root/docs/screenshot-start.png"

click "$WIN" "$PLUS" 13
expect_shown "$WIN" "after 13 x +" CREDIT_BOX "1,30 €"
click "$WIN" "$COLA"
expect_shown "$WIN" "after Cola" TRAY_SORTE "Cola" TRAY_PREIS "1,30 €" TRAY_WECHSELGELD "0,00 €"
save_window "$WIN" "$root/docs/screenshot-purchase.png"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
