#!/usr/bin/env bash
# Every drink bought with the mouse under Wine, with the right change: coins with "+" (and some back
# with "-"), the drink, the tray read by the automation client and from the screen, the goods taken
# out; "-" at nothing and "+" beyond 5,00 € change
# nothing; a double click is two clicks. Then the window is closed: exit code 0.
# Usage: purchase.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

set_decimal_symbol ","
start_wine "$2"
start_machine "$build"
sorte_left=$(control L_Warensorte | jq .rect.left)
sorte_width=$(control L_Warensorte | jq .rect.width)

# The tray and the credit box at start, and the buttons usable there, as the reader gives them.
empty=$(scenario purchases.json '.emptyTray')
start=$(scenario purchases.json '.start.credit')
at_start='{tray: ["L_Warensorte='"$empty"'", "L_Preis='"$empty"'", "L_Wechselgeld='"$empty"'", "E_Geldeinwurf='"$start"'"], enabled: '"$(scenario purchases.json '.start.enabled | tojson')"'}'

click_control B_Minus
JQ_SHOW="{tray: $TRAY, enabled: $ENABLED}"
expect_machine "\"-\" at nothing leaves $start" "$JQ_SHOW == $at_start"

# credit() TEXT: the credit box reads TEXT.
credit() {
    echo "($TRAY | .[3]) == \"E_Geldeinwurf=$1\""
}

# Each purchase of tests/scenarios/purchases.json: "+" clicks and the credit then, "-" clicks and the
# credit then, the drinks it buys, the drink with its price, the change.
while IFS=$'\t' read -r drink button plus after_plus minus credit usable price change; do
    click_control B_Plus "$plus"
    JQ_SHOW="{tray: $TRAY, enabled: $ENABLED}"
    expect_machine "$plus x +: $after_plus" "$(credit "$after_plus")"
    if [ "$minus" -gt 0 ]; then
        click_control B_Minus "$minus"
        expect_machine "$minus x -: $credit" "$(credit "$credit")"
    fi
    expect_machine "$credit buys $usable" "$ENABLED == ([\"B_Plus\", \"B_Minus\"] + $usable)"
    click_control "$button"
    expect_machine "$drink: the tray shows $drink, $price, change $change; the credit is $start; only \"Ware entnehmen\" can be pressed" \
        "{tray: $TRAY, enabled: $ENABLED}"' == {tray: ["L_Warensorte='"$drink"'", "L_Preis='"$price"'", "L_Wechselgeld='"$change"'", "E_Geldeinwurf='"$start"'"], enabled: ["B_Entnehmen"]}'
    tray=$READOUT
    # The tray label alone through the accessibility interface, which a busy program answers slowly.
    read_machine --accessible --only L_Warensorte
    control L_Warensorte | jq -e --argjson left "$sorte_left" --arg name "Sorte: $drink" \
        '.rect.left == $left and .accessible.name == $name' >/dev/null ||
        fail "the drink's name does not begin where the tray label did, or is not named \"Sorte: $drink\": $(control L_Warensorte)"
    READOUT=$tray
    # What the user sees: the tray read from the screen, in the regions that expect_shown is named.
    # shellcheck disable=SC2034
    SORTE=$(region_of L_Warensorte) PREIS=$(region_of L_Preis) WECHSELGELD=$(region_of L_Wechselgeld)
    expect_shown "$(machine_x_window)" "$drink on the screen" SORTE "$drink" PREIS "$price" WECHSELGELD "$change"
    click_control B_Entnehmen
    expect_machine "taken out: the tray empty, its labels as wide as at start, coins taken again" \
        "{tray: $TRAY, enabled: $ENABLED} == $at_start and (.windows[0].controls[] | select(.name == \"L_Warensorte\") | .rect.width) == $sorte_width"
done < <(scenario purchases.json '.drinks as $drinks | .purchases[] | . as $p | ($drinks[] | select(.name == $p.drink)) as $d |
    [.drink, $d.button, .plus, .afterPlus, .minus, .credit, (.usable | tojson), $d.price, .change] | @tsv')

read_machine
activate_machine
c=$(control B_Plus)
xdotool mousemove "$(jq -r --argjson c "$c" '.windows[0].client.left + $c.rect.left + 10' <<<"$READOUT")" \
    "$(jq -r --argjson c "$c" '.windows[0].client.top + $c.rect.top + 10' <<<"$READOUT")" click --repeat 2 --delay 80 1
JQ_SHOW="$TRAY"
expect_machine "a double click on \"+\" is two clicks: 0,20 €" "$(credit "0,20 €")"

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed with credit inserted, exit code 0"
