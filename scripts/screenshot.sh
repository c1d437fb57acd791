#!/usr/bin/env bash
# Takes the screenshots in docs/. At 96 pixels per inch (the default) the two of the README: the
# window as it opens, and after a purchase (13 x "+", Cola). At another resolution the window as it
# opens on such a screen, docs/screenshot-<DPI>dpi.png.
# Builds nothing: pass the built program (default build/src/app/Molvendra). Runs it on an X server
# and window manager of its own and stops both by process id.
# Usage: scripts/screenshot.sh [PROGRAM] [DPI]
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/src/app/Molvendra}")
dpi=${2:-96}
[ -x "$program" ] || { echo "no program at $program: build it first (scripts/build.sh)" >&2; exit 1; }
. "$root/tests/e2e/lib.sh"

# The height H of "0" in the window's font (Arial 12 pt) at each resolution, as measured with the
# substitute face: the controls grow by H / 18.
declare -A H=([72]=15 [96]=18 [120]=23 [144]=28 [192]=37)
[ -n "${H[$dpi]:-}" ] || fail "no screenshot at $dpi dpi: one of ${!H[*]}"

# scaled "X Y W H": a region of the 96-dpi layout, its edges grown by H / 18 as the controls' are.
scaled() {
    local v out=() h=${H[$dpi]}
    local -a r
    read -ra r <<<"$1"
    local right=$((r[0] + r[2])) bottom=$((r[1] + r[3]))
    for v in "${r[0]}" "${r[1]}" "$right" "$bottom"; do
        out+=($(((v * h * 2 + 18) / 36)))
    done
    echo "${out[0]} ${out[1]} $((out[2] - out[0])) $((out[3] - out[1]))"
}

# save_window WIN FILE: the window with its frame, from a fresh screenshot.
save_window() {
    local x y w h
    screenshot
    read -r x y w h <<<"$(outer_geometry "$1" | tr ',x' '  ')"
    convert "$E2E_TMP/screen.miff" -crop "${w}x${h}+$x+$y" +repage -strip "$2"
    ok "$2 (${w} x ${h})"
}

mkdir -p "$root/docs"
[ "$dpi" = 96 ] || export MOLVENDRA_SCREEN_DPI=$dpi
start_desktop
start_program "$program"
wait_window "$APP_PID"
if [ "$dpi" = 96 ]; then
    # Painted once the credit box reads.
    expect_shown "$WIN" "at start" CREDIT_BOX "0,00 €"
    save_window "$WIN" "$root/docs/screenshot-start.png"

    click "$WIN" "$PLUS" 13
    expect_shown "$WIN" "after 13 x +" CREDIT_BOX "1,30 €"
    click "$WIN" "$COLA"
    expect_shown "$WIN" "after Cola" TRAY_SORTE "Cola" TRAY_PREIS "1,30 €" TRAY_WECHSELGELD "0,00 €"
    save_window "$WIN" "$root/docs/screenshot-purchase.png"
else
    # Painted once the credit box shows its text selected (small text is beyond reading here).
    CREDIT_BOX=$(scaled "$CREDIT_BOX")
    highlighted() { screenshot && is_highlighted "$WIN" "$CREDIT_BOX"; }
    poll 5 highlighted || fail "the credit box does not show its text selected in $CREDIT_BOX"
    save_window "$WIN" "$root/docs/screenshot-${dpi}dpi.png"
fi

close_window "$WIN"
expect_exit "$APP_PID" 0 5
