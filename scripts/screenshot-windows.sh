#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the 32-bit Windows build under Wine after a purchase (13 x "+",
# Cola), with its frame, on an X server and window manager of its own.
# Builds nothing: the Windows build is BUILD_DIR/windows (scripts/build-windows.sh).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${BUILD_DIR:-$root/build}")
"$root/tests/windows/wine-prefix.sh" "$build/windows/wineprefix" || exit 1
. "$root/tests/windows/wine-lib.sh"

start_wine "$build/windows/wineprefix"
set_decimal_symbol ","
start_machine "$build/windows/i686"
click_control B_Plus 13
expect_machine "1,30 €" "($TRAY | .[3]) == \"E_Geldeinwurf=1,30 €\""
click_control B_Cola
expect_machine "Cola" "($TRAY | .[0]) == \"L_Warensorte=Cola\""
win=$(xdotool search --name "^$CAPTION\$" | head -n 1)
xdotool mousemove 0 0
read -r x y w h <<<"$(outer_geometry "$win" | tr ',x' '  ')"
# The last repaint is reported to no one: the window is taken once two screenshots agree.
settled() {
    screenshot
    convert "$E2E_TMP/screen.miff" -crop "${w}x${h}+$x+$y" +repage -strip "$E2E_TMP/now.png"
    [ -e "$E2E_TMP/before.png" ] && cmp -s "$E2E_TMP/now.png" "$E2E_TMP/before.png" && return 0
    mv "$E2E_TMP/now.png" "$E2E_TMP/before.png"
    return 1
}
poll "$WAIT_SECONDS" settled || fail "the window does not settle"
cp "$E2E_TMP/now.png" "$root/docs/screenshot-windows.png"
ok "docs/screenshot-windows.png (${w} x ${h})"
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
