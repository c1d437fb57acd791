#!/usr/bin/env bash
# The keyboard under Wine, as the form's focus rules say: typing replaces the selected credit text;
# Tab and Shift+Tab pass over disabled buttons; the arrows move between buttons; Enter and Space press
# the focused button, Escape nothing; a disabled focused button hands the focus to the window, from
# which Tab goes to the credit box and Shift+Tab to the last button that can be pressed; activation
# gives the focus back, or to the credit box with its text selected. A purchase without the mouse.
# Usage: keyboard.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

set_decimal_symbol ","
start_wine "$2"
start_machine "$build"

# FOCUS SELECTION? CREDIT: what the window reads, e.g. "B_Plus 0,10 €" or "E_Geldeinwurf [0,6] 0,00 €".
STATE='.windows[0] | [if .focusOnWindow then "(window)" else ([.controls[] | select(.focused) | .name][0] // "(none)") end]
    + [.controls[] | select(.name == "E_Geldeinwurf" and .focused) | .selection | tojson]
    + [.controls[] | select(.name == "E_Geldeinwurf") | .text] | join(" ")'
JQ_SHOW=$STATE
after() {
    local keys=$1 wanted=$2
    # shellcheck disable=SC2086  # the keys are words
    press $keys
    expect_machine "$keys: $wanted" "($STATE) == \"$wanted\""
}

expect_json "at start" "($STATE) == \"E_Geldeinwurf [0,6] 0,00 €\""
after 7 "E_Geldeinwurf [1,1] 7"
after Tab "B_Plus 7"
after Return "B_Plus 0,10 €"
after Tab "B_Minus 0,10 €"
after Tab "E_Geldeinwurf [0,6] 0,10 €"
after shift+Tab "B_Minus 0,10 €"
after Left "B_Plus 0,10 €"
after Right "B_Minus 0,10 €"
after Up "B_Plus 0,10 €"
after Down "B_Minus 0,10 €"
after "Up space" "B_Plus 0,20 €"
after Escape "B_Plus 0,20 €"
# Up to 1,30 €: Cola, Fanta and Wasser can be pressed, so Tab reaches Cola after "-".
after "Return Return Return Return Return Return Return Return Return Return Return" "B_Plus 1,30 €"
after "Tab Tab" "B_Cola 1,30 €"
after Return "(window) 0,00 €"
JQ_SHOW="{state: ($STATE), tray: $TRAY}"
cola=$(scenario purchases.json '.drinks[] | select(.button == "B_Cola") | "L_Warensorte=\(.name)\", \"L_Preis=\(.price)"')
expect_json "Cola dispensed by Enter" "$TRAY"' == ["'"$cola"'", "L_Wechselgeld=0,00 €", "E_Geldeinwurf=0,00 €"]'
JQ_SHOW=$STATE
after shift+Tab "B_Entnehmen 0,00 €"
after Return "(window) 0,00 €"
after Tab "E_Geldeinwurf [0,6] 0,00 €"

# Another program's window is activated and the machine's again.
start_windows_program "$build/tests/windows/sample_window.exe"
other=$APP_PID
read_windows "$CLIENT" --title "Leser Übung" --wait "$WAIT_SECONDS"
switch_back() {
    local win
    win=$(xdotool search --name "^Leser Übung\$" | head -n 1)
    activate "$win"
    activate_machine
}
after Tab "B_Plus 0,00 €"
switch_back
expect_machine "back from another window: the focus is where it was" "($STATE) == \"B_Plus 0,00 €\""
# A mouse click into the box places the caret and selects nothing; the selection stays as it was
# when the focus merely comes back.
c=$(control E_Geldeinwurf)
xdotool mousemove "$(jq -r --argjson c "$c" '.windows[0].client.left + $c.rect.left + $c.rect.width - 4' <<<"$READOUT")" \
    "$(jq -r --argjson c "$c" '.windows[0].client.top + ($c.rect.top + $c.rect.height / 2 | floor)' <<<"$READOUT")" click 1
expect_machine "a click into the credit box selects nothing" "($STATE) == \"E_Geldeinwurf [6,6] 0,00 €\""
switch_back
expect_machine "back from another window: the caret as it was" "($STATE) == \"E_Geldeinwurf [6,6] 0,00 €\""
# The focus held by no control: activation gives it to the credit box, its text selected.
after "Tab Tab" "B_Minus 0,00 €"
after "Return Return Return Return Return Return Return Return Return Return" "B_Minus 0,00 €"
read_machine
click_control B_Plus 10
expect_machine "ten coins" "($STATE) == \"B_Plus 1,00 €\""
after "Tab Tab Tab Tab Tab Tab" "B_Wasser 1,00 €"
after Return "(window) 0,00 €"
switch_back
expect_machine "back from another window with no control focused: the credit box, its text selected" \
    "($STATE) == \"E_Geldeinwurf [0,6] 0,00 €\""

wmctrl -c "Leser Übung"
expect_exit "$other" 0 "$WAIT_SECONDS"
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed with goods in the tray, exit code 0"
