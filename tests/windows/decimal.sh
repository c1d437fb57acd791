#!/usr/bin/env bash
# The user's decimal symbol under Wine (HKCU\Control Panel\International\sDecimal, read with
# GetLocaleInfoEx at start): the amounts computed at run time follow it, the layout's own texts keep
# their commas; a symbol of one character outside ASCII is used as it is, one of more than one
# character gives ".". Then, on one running machine: the symbol is read again at every
# settings-change broadcast, whichever setting it names, and when the taskbar is made anew, and
# only then. Wine keeps a running program's regional settings from its start, so each symbol of
# the table gets a start of its own, and for the broadcasts a library loaded into the running
# program (locale_renewal.cpp) renews them in it first, as a change of the user's settings does on
# Windows.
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
· ·
:: .
EOF_SYMBOLS

# symbol, then the broadcast that must bring it: each symbol differs from the one before, the
# first from the start's ",". Until the broadcast "+" keeps the old separator.
set_decimal_symbol ,
start_machine "$build"
read_machine
JQ_SHOW="$TRAY"
credit=0
plus_shows() {
    credit=$((credit + 1))
    click_control B_Plus
    expect_machine "$1: 0${2}${credit}0 €" "($TRAY | .[3]) == \"E_Geldeinwurf=0${2}${credit}0 €\""
}
old=,
while IFS=$'\t' read -r -u 3 symbol broadcast; do
    set_decimal_symbol "$symbol"
    read_windows "$CLIENT" --renew-locale "$CAPTION" "$(windows_path "$build/tests/windows/locale_renewal.dll")"
    expect_json "sDecimal \"$symbol\" renewed in the running machine" '.loaded'
    read_machine
    plus_shows "sDecimal \"$symbol\", before the broadcast" "$old"
    # shellcheck disable=SC2086  # the broadcast's words are the client's arguments
    read_windows "$CLIENT" --broadcast $broadcast
    expect_json "broadcast sent: $broadcast" '.sent'
    read_machine
    plus_shows "sDecimal \"$symbol\", after the broadcast $broadcast" "$symbol"
    old=$symbol
done 3<<'EOF_BROADCASTS'
·	settings Environment
;	settings
:	settings intl
,	TaskbarCreated
EOF_BROADCASTS
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
