#!/usr/bin/env bash
# The shared key table (tests/scenarios/keys.json) on the real window under Wine: each key with its
# modifiers typed through the X server's own input (xdotool), so that Wine's key translation, the
# message loop and the native controls take part, from a fresh start of the program; then the focus
# and the credit box read, as the core suite and the other builds check the same rows.
#
# A key that changes nothing shows nothing to wait for, so each row's key is followed by a plain Tab:
# only once both are handled does the focus stand on the control after the row's "then" in tab
# order (as the table's own plain Tab rows give it), with the row's credit.
# Usage: keys.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
table=$(dirname "$0")/../scenarios/keys.json

start_wine "$2"
set_decimal_symbol ","

# "Ctrl+Shift+Left" in xdotool's names: "ctrl+shift+Left".
xdotool_keys() {
    local part out=()
    IFS=+ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
        Shift | Ctrl | Alt) out+=("${part,,}") ;;
        Enter) out+=(Return) ;;
        Space) out+=(space) ;;
        Tab | Escape | Left | Right | Up | Down) out+=("$part") ;;
        *) fail "a key the table does not know: $1" ;;
        esac
    done
    (IFS=+; echo "${out[*]}")
}

STATE='.windows[0] | {focus: (if .focusOnWindow then "(window)" else ([.controls[] | select(.focused) | .name][0] // "(none)") end),
    credit: (.controls[] | select(.name == "E_Geldeinwurf") | .text)}'
JQ_SHOW=$STATE
focus_is() {
    machine_shows "($STATE).focus == \"$1\""
}

rows=$(jq length <<<"$(jq .cases "$table")")
[ "$rows" -gt 0 ] || fail "no rows in $table"
for ((i = 0; i < rows; i++)); do
    row=$(jq -c ".cases[$i]" "$table")
    focus=$(jq -r .focus <<<"$row")
    key=$(jq -r .key <<<"$row")
    then=$(jq -r .then <<<"$row")
    credit=$(jq -r .credit <<<"$row")
    after_tab=$(jq -r --arg c "$then" '[.cases[] | select(.key == "Tab" and .focus == $c) | .then][0] // empty' "$table")
    [ -n "$after_tab" ] || fail "the table has no plain Tab row from $then"
    keys=$(xdotool_keys "$key")

    start_machine "$build"
    for ((tabs = 0; tabs < 20; tabs++)); do
        [ "$(jq -r "($STATE).focus" <<<"$READOUT")" = "$focus" ] && break
        press Tab
        poll "$WAIT_SECONDS" machine_shows "($STATE).focus != \"$(jq -r "($STATE).focus" <<<"$READOUT")\"" ||
            fail "Tab moves the focus nowhere: $(jq -c "$STATE" <<<"$READOUT")"
    done
    [ "$(jq -r "($STATE).focus" <<<"$READOUT")" = "$focus" ] || fail "$focus is not reached with Tab"
    press "$keys" Tab
    expect_machine "$key in $focus: then $then, credit $credit (and a Tab to $after_tab)" \
        "($STATE) == {focus: \"$after_tab\", credit: \"$credit\"}"
    wmctrl -c "$CAPTION"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
done
ok "$rows rows"
