#!/usr/bin/env bash
# The user's decimal symbol under Wine (HKCU\Control Panel\International\sDecimal, read with
# GetLocaleInfoEx at start): the amounts computed at run time follow it, the layout's own texts keep
# their commas; a symbol of more than one character gives ".". Wine keeps a running program's
# regional settings, so each symbol gets a start of its own.
# Usage: decimal.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

# symbol, the separator the amounts take. Each row's separator differs from the one before it, so a
# symbol that did not reach the program would show. The first is written into the prefix's registry
# as it is made, the others into the running prefix's.
while read -r symbol separator; do
    set_decimal_symbol "$symbol"
    [ -n "$WINE_TEST_PREFIX" ] || start_wine "$2"
    start_machine "$build"
    JQ_SHOW="$TRAY"
    expect_json "sDecimal \"$symbol\": the layout's credit text at start" "($TRAY | .[3]) == \"E_Geldeinwurf=0,00 €\""
    read_machine
    click_control B_Plus 10
    expect_machine "sDecimal \"$symbol\": after ten coins 1${separator}00 €" "($TRAY | .[3]) == \"E_Geldeinwurf=1${separator}00 €\""
    click_control B_Wasser
    JQ_SHOW="{tray: $TRAY, captions: [.windows[0].controls[] | select(.name | IN(\"B_Wasser\", \"B_Bier\")) | .text]}"
    expect_machine "sDecimal \"$symbol\": price and change with \"$separator\", the drink captions with \",\"" \
        "$JQ_SHOW"' == {tray: ["L_Warensorte=Wasser", "L_Preis=1'"$separator"'00 €", "L_Wechselgeld=0'"$separator"'00 €", "E_Geldeinwurf=0'"$separator"'00 €"], captions: ["Wasser (1,00 €)", "Bier (4,90 €)"]}'
    wmctrl -c "$CAPTION"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
done <<'EOF_SYMBOLS'
. .
, ,
:: .
EOF_SYMBOLS
