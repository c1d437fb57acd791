#!/usr/bin/env bash
# The user's decimal separator (LC_ALL, LC_NUMERIC, LANG): "+" writes the credit with it, one
# character used as it is, the Arabic decimal sign of Pashto (two bytes in UTF-8) as well as the
# comma; the layout's own "0,00 €" keeps its comma. Each locale gets a start of its own.
# Usage: decimal.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
# locale, the credit after one "+". Each differs from the one before, so a locale that did not
# reach the program would show.
while read -r -u 3 locale credit; do
    start_program "$program" LC_ALL="$locale"
    wait_window "$APP_PID"
    click "$WIN" "$PLUS"
    text=$(credit_box_text "$WIN")
    [ "$text" = "$credit" ] || fail "LC_ALL=$locale: the credit box reads \"$text\", not \"$credit\""
    ok "LC_ALL=$locale: after + \"$credit\""
    close_window "$WIN"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
done 3<<'EOF_LOCALES'
de_DE.UTF-8 0,10 €
en_US.UTF-8 0.10 €
ps_AF.UTF-8 0٫10 €
C.UTF-8 0.10 €
EOF_LOCALES
