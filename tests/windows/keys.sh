#!/usr/bin/env bash
# The shared key table (tests/scenarios/keys.json) on the real window under Wine: each key with its
# modifiers typed through the X server's own input (xdotool), so that Wine's key translation, the
# message loop and the native controls take part; then the focus and the credit box read, as the
# core suite and the other builds check the same rows.
#
# Each row starts from the state of a fresh start with the row's focus reached by Tab: the credit
# and the tray as at start, the buttons usable there, the credit box's whole text selected when it
# holds the focus. One run of the program takes the rows one after the other; after a row that
# inserts a coin, "-" (Space on it) takes the coin back, and the next row's start is checked as
# every row's is.
#
# A key that changes nothing shows nothing to wait for, so each row's key is followed by a plain Tab:
# only once both are handled does the focus stand on the control after the row's "then" in tab
# order (as the table's own plain Tab rows give it), with the row's credit.
# Usage: keys.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
table=$(dirname "$0")/../scenarios/keys.json

set_decimal_symbol ","
start_wine "$2"

FOCUS='.windows[0] | if .focusOnWindow then "(window)" else ([.controls[] | select(.focused) | .name][0] // "(none)") end'
# What a fresh start shows but for the focus (tests/scenarios/purchases.json): the empty tray, the
# credit, the buttons usable there.
empty=$(scenario purchases.json .emptyTray)
AT_START="{tray: $TRAY, enabled: $ENABLED} == {tray: [\"L_Warensorte=$empty\", \"L_Preis=$empty\", \"L_Wechselgeld=$empty\",
    \"E_Geldeinwurf=$(scenario purchases.json .start.credit)\"], enabled: $(scenario purchases.json '.start.enabled | tojson')}"
SELECTION='[.windows[0].controls[] | select(.name == "E_Geldeinwurf" and .focused) | .selection]'
# One reading as one line: the focus, the credit, whether the rest is as at start, the credit box's
# selection where it holds the focus; and the whole of it, for a failure's message.
SUMMARY="[($FOCUS), (.windows[0].controls[] | select(.name == \"E_Geldeinwurf\") | .text), ($AT_START),
    ($SELECTION | tojson), ({focus: ($FOCUS), tray: $TRAY, enabled: $ENABLED, selection: $SELECTION} | tojson)] | @tsv"
summarise() {
    IFS=$'\t' read -r NOW CREDIT AS_AT_START SELECTED SHOWN < <(jq -r "$SUMMARY" <<<"$READOUT")
}
# summary_shows CONDITION: a reading now, summarised, meets the condition (on NOW, CREDIT ...).
summary_shows() {
    try_read_windows "$CLIENT" --title "$CAPTION" || return 1
    summarise
    eval "$1"
}

# tab_to NAME: Tab until NAME holds the focus, each Tab seen to move it.
tab_to() {
    local tabs=0 before
    while [ "$NOW" != "$1" ] && ((tabs++ < 20)); do
        before=$NOW
        press Tab
        poll "$WAIT_SECONDS" summary_shows '[ "$NOW" != "$before" ]' || fail "Tab moves the focus nowhere: $SHOWN"
    done
    [ "$NOW" = "$1" ] || fail "$1 is not reached with Tab"
}

# The rows, one a line: focus, key, then, credit, and the focus after a further Tab from "then".
rows=$(jq -r '.cases as $cases | .cases[] | . as $row |
    [.focus, .key, .then, .credit, ([$cases[] | select(.key == "Tab" and .focus == $row.then) | .then][0] // "")] | @tsv' "$table")
[ -n "$rows" ] || fail "no rows in $table"
count=0
start_machine "$build"
summarise
while IFS=$'\t' read -r focus key then credit after_tab; do
    [ -n "$after_tab" ] || fail "the table has no plain Tab row from $then"
    keys=$(xdotool_keys "$key")
    count=$((count + 1))
    tab_to "$focus"
    # What the row begins from is what a fresh start and Tab to its focus give.
    selection='[]'
    [ "$focus" != E_Geldeinwurf ] || selection='[[0,6]]'
    [ "$AS_AT_START" = true ] && [ "$SELECTED" = "$selection" ] ||
        fail "row $count: $focus focused, but not as from a fresh start: $SHOWN"
    ok "row $count: $focus focused as from a fresh start"
    press "$keys" Tab
    poll "$WAIT_SECONDS" summary_shows '[ "$NOW" = "$after_tab" ] && [ "$CREDIT" = "$credit" ]' ||
        fail "$key in $focus: then $then, credit $credit (and a Tab to $after_tab): $SHOWN"
    ok "$key in $focus: then $then, credit $credit (and a Tab to $after_tab)"
    if [ "$AS_AT_START" != true ]; then
        tab_to B_Minus
        press space
        poll "$WAIT_SECONDS" summary_shows '[ "$AS_AT_START" = true ]' || fail "\"-\" does not take the coin back: $SHOWN"
        ok "the coin taken back with \"-\""
    fi
done <<<"$rows"
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "$count rows in one run of the program, closed with exit code 0"
