#!/usr/bin/env bash
# The credit box takes text of any length: 40,000 characters pasted in, past the native edit's own
# limit, and one more typed, are all in it when its text is copied out again.
# Usage: long_text.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
start_program "$program"
wait_window "$APP_PID"
# Ten digits 4,000 times over, then the typed "x": a text cut short anywhere reads otherwise.
printf '0123456789%.0s' $(seq 4000) >"$E2E_TMP/pasted"
printf 'x' | cat "$E2E_TMP/pasted" - >"$E2E_TMP/expected"
xclip -selection clipboard -i "$E2E_TMP/pasted"
read -r x y w h <<<"$(rect_of E_Geldeinwurf)"
click "$WIN" "$((x + w / 2)) $((y + h / 2))"
xdotool key --clearmodifiers ctrl+a ctrl+v x
# Copying it out takes the clipboard over: what it reads then is the box's.
copied_all() {
    [ "$(credit_box_text "$WIN" | wc -c)" -ge "$(wc -c <"$E2E_TMP/expected")" ]
}
poll "$WAIT_SECONDS" copied_all
cmp -s "$E2E_TMP/clipboard" "$E2E_TMP/expected" ||
    fail "the credit box holds $(wc -m <"$E2E_TMP/clipboard") characters, not the 40,001 pasted and typed"
ok "the credit box holds the 40,000 pasted characters and the one typed"
close_window "$WIN"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
