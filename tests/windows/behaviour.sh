#!/usr/bin/env bash
# The behaviour table (tests/scenarios/behaviour.json) on the real window under Wine: each row's
# clicks and keys given through the X server's own input (xdotool), its activations through the
# window manager, then the credit, the tray, the usable buttons and the focus read by the
# automation client and compared where the row gives them.
#
# One run of the program takes the rows one after the other: before each, the machine is brought
# back to the state of a fresh start (goods taken out, or a drink bought and taken out, which
# clears the credit; else "-" once more than the credit has tenths, which clears what "+" and "-"
# leave behind) and the focus is moved to the credit box with Tab, and that state is checked.
#
# Each click and key is answered before the next: its press and release are seen taken by the
# window's thread (the automation client's --input) before anything else is given. A row's readout
# is then polled for until it matches, within a bound; a row that fails is reported, and the rows
# after it still run.
#
# What a screen reader is told ("said") goes out through UI Automation's notification event, which
# Wine 8 does not have: the program raises nothing there to hear, so the field is skipped.
# Usage: behaviour.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
table=$SCENARIOS/behaviour.json

set_decimal_symbol ","
start_wine "$2"

# A reading as the table gives it, in one object, and the input the window's thread has taken as
# words "Tab=u1" (up or down, toggled or not), one for each key and the left button.
# The buttons in layout order (window.json), and the drinks' (purchases.json).
LAYOUT_ORDER=$(scenario window.json '[.controls[] | select(.class == "button") | .name] | tojson')
DRINK_BUTTONS=$(scenario purchases.json '[.drinks[].button] | tojson')
READING='.windows[0] as $w | ($w.controls | map({(.name // ""): .}) | add) as $c |
    {credit: $c.E_Geldeinwurf.text, tray: [$c.L_Warensorte.text, $c.L_Preis.text, $c.L_Wechselgeld.text],
     usable: [$order[] | select($c[.].enabled)],
     focus: (if $w.focusOnWindow then "(window)" else ([$w.controls[] | select(.focused) | .name][0] // "(none)") end),
     selection: $c.E_Geldeinwurf.selection} as $now |
    [($now | tojson), ($w.input // {} | to_entries | map("\(.key)=\(if .value.down then "d" else "u" end)\(if .value.toggled then 1 else 0 end)") | join(" "))] | @tsv'
declare -A INPUT
# read_now: NOW is the window's reading (JSON), WHOLE what the client read, INPUT the input taken;
# false where it finds no window.
read_now() {
    local words word
    try_read_windows "$CLIENT" --title "$CAPTION" --input || return 1
    WHOLE=$READOUT
    IFS=$'\t' read -r NOW words < <(jq -r --argjson order "$LAYOUT_ORDER" "$READING" <<<"$READOUT")
    INPUT=()
    for word in $words; do
        INPUT[${word%=*}]=${word#*=}
    done
    [ -n "${INPUT[LButton]:-}" ] || fail "the automation client cannot read the window thread's input: $READOUT"
}

# give WHAT KEY... -- COMMAND...: runs COMMAND, which presses each KEY once, and waits until the
# window's thread has taken them all: each up again, its toggle flipped.
give() {
    local what=$1 wanted=() key
    shift
    while [ "$1" != -- ]; do
        key=$1
        shift
        [[ ${INPUT[$key]} == u? ]] || fail "$key is held before $what: $NOW"
        INPUT[$key]=u$((1 - ${INPUT[$key]:1}))
        wanted+=(--taken "$key=${INPUT[$key]:1}")
    done
    shift
    "$@"
    try_read_windows "$CLIENT" --title "$CAPTION" --only "" "${wanted[@]}" --wait "$WAIT_SECONDS" ||
        fail "$what is not taken by the window within $WAIT_SECONDS s: $READOUT"
}

# click NAME [N]: N left clicks in the middle of the control, each answered before the next.
click_named() {
    local x y i
    read -r x y < <(jq -r --arg name "$1" '.windows[0] | .client as $w | .controls[] | select(.name == $name) |
        "\($w.left + .rect.left + (.rect.width / 2 | floor)) \($w.top + .rect.top + (.rect.height / 2 | floor))"' <<<"$WHOLE")
    [ -n "$x" ] || fail "no control $1"
    activate_machine
    # Onto the control from beside it, as a hand moves.
    xdotool mousemove "$((x - 1))" "$y" mousemove "$x" "$y"
    for ((i = 0; i < ${2:-1}; i++)); do
        give "click $1" LButton -- xdotool click --delay 0 1
    done
}

# key KEYS: the key with its modifiers, answered.
key_named() {
    local keys parts
    keys=$(xdotool_keys "$1")
    IFS=+ read -ra parts <<<"$1"
    activate_machine
    give "key $1" "${parts[@]}" -- xdotool key "$keys"
}

# Another program's window, activated by the window manager, and then the machine's again.
OTHER=
activate_other() {
    local win
    if [ -z "$OTHER" ]; then
        start_windows_program "$build/tests/windows/sample_window.exe"
        OTHER=$APP_PID
        read_windows "$CLIENT" --title "Leser Übung" --wait "$WAIT_SECONDS"
        APP_PID=$MACHINE_PID
    fi
    win=$(xdotool search --name "^Leser Übung\$" | head -n 1)
    [ -n "$win" ] || fail "no X window \"Leser Übung\""
    activate "$win"
    poll "$WAIT_SECONDS" machine_shows '.windows[0].active | not' || fail "the machine's window stays active in Wine"
    activate_machine
    read_now || fail "the machine's window is gone"
}

take() {
    local verb what times
    read -r verb what times <<<"$1"
    case $verb in
    click) click_named "$what" "${times:-1}" ;;
    key) key_named "$what" ;;
    activate) activate_other ;;
    *) fail "row \"$ROW\": no step \"$1\"" ;;
    esac
}

# The row's fields (but "said") that the reading NOW does not show, as "field: wanted" words.
mismatches() {
    jq -r --argjson now "$NOW" '[to_entries[] | select(.key | IN("credit", "tray", "usable", "focus")) |
        select($now[.key] != .value) | "\(.key) \(.value | tojson)"] | join("; ")' <<<"$1"
}
row_shown() {
    read_now || return 1
    [ -z "$(mismatches "$1")" ]
}

START='{"credit": "0,00 €", "tray": ["-----------", "-----------", "-----------"], "usable": ["B_Plus", "B_Minus"],
    "focus": "E_Geldeinwurf", "selection": [0, 6]}'
at_start() {
    jq -e --argjson now "$NOW" --argjson start "$START" -n '$now == $start' >/dev/null
}

# Back to the state of a fresh start, and checked.
reset() {
    local drink cents tabs=0
    drink=$(jq -r --argjson drinks "$DRINK_BUTTONS" '[.usable[] | select(IN($drinks[]))][0] // ""' <<<"$NOW")
    if jq -e '.usable | index("B_Entnehmen")' <<<"$NOW" >/dev/null; then
        click_named B_Entnehmen
    elif [ -n "$drink" ]; then
        click_named "$drink"
        poll "$WAIT_SECONDS" row_shown '{"usable": ["B_Entnehmen"]}' || fail "no goods after $drink: $NOW"
        click_named B_Entnehmen
    else
        cents=$(jq -r '.credit | gsub("[^0-9]"; "")' <<<"$NOW")
        click_named B_Minus $((10#$cents / 10 + 1))
    fi
    poll "$WAIT_SECONDS" row_shown '{"credit": "0,00 €", "usable": ["B_Plus", "B_Minus"]}' ||
        fail "the credit is not taken back before row \"$ROW\": $NOW"
    while [ "$(jq -r .focus <<<"$NOW")" != E_Geldeinwurf ] && ((tabs++ < 10)); do
        key_named Tab
        read_now || fail "the machine's window is gone"
    done
    at_start || fail "not as at a fresh start before row \"$ROW\": $NOW"
}

# Every step's input has been answered before the readout is looked at: it only has to be read.
ROW_SECONDS=10
rows=$(jq -c '.rows[]' "$table")
[ -n "$rows" ] || fail "no rows in $table"
count=0 unheard=0 failed=()
start_machine "$build"
MACHINE_PID=$APP_PID
read_now || fail "the machine's window is gone"
at_start || fail "not as the table's fresh start: $NOW"
while read -r row; do
    ROW=$(jq -r .name <<<"$row")
    count=$((count + 1))
    ((count == 1)) || reset
    while read -r step; do
        [ -z "$step" ] || take "$step"
    done < <(jq -r '.do[]' <<<"$row")
    if ! poll "$ROW_SECONDS" row_shown "$row"; then
        echo "FAIL: row \"$ROW\": wanted $(mismatches "$row"); the window shows $NOW" >&2
        failed+=("$ROW")
    elif jq -e 'has("said")' <<<"$row" >/dev/null; then
        unheard=$((unheard + 1))
        ok "row \"$ROW\" (said not heard)"
    else
        ok "row \"$ROW\""
    fi
done <<<"$rows"
echo "skipped: \"said\" in $unheard rows: Wine 8 has no UI Automation notification event to hear"
if [ -n "$OTHER" ]; then
    wmctrl -c "Leser Übung"
    expect_exit "$OTHER" 0 "$WAIT_SECONDS"
fi
wmctrl -c "$CAPTION"
expect_exit "$MACHINE_PID" 0 "$WAIT_SECONDS"
((${#failed[@]} == 0)) || fail "${#failed[@]} of $count rows: $(printf '"%s" ' "${failed[@]}")"
ok "$count rows in one run of the program, closed with exit code 0"
