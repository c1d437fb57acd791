#!/usr/bin/env bash
# Every drink bought with the mouse under Wine, coins with "+" (and some back with "-"): the tray as
# the accessibility interface names it and as the screen shows it, its labels as wide again once the
# goods are taken out; a double click is two clicks. Then the window is closed: exit code 0.
# Usage: purchase.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

set_decimal_symbol ","
start_wine "$2"
start_machine "$build"
sorte_left=$(control L_Warensorte | jq .rect.left)
sorte_width=$(control L_Warensorte | jq .rect.width)
empty=$(scenario purchases.json '.emptyTray')

# credit() TEXT: the credit box reads TEXT.
credit() {
    echo "($TRAY | .[3]) == \"E_Geldeinwurf=$1\""
}

# Each drink of tests/scenarios/purchases.json bought; what the machine then shows is the behaviour
# table's (behaviour.sh). Here: the drink's label as the accessibility interface names it and where
# it begins, the tray as the screen shows it, and the labels as wide again once taken out.
while IFS=$'\t' read -r drink button plus minus price change; do
    click_control B_Plus "$plus"
    click_control B_Minus "$minus"
    JQ_SHOW=$ENABLED
    expect_machine "$drink can be chosen" "$ENABLED | index(\"$button\") != null"
    click_control "$button"
    JQ_SHOW=$TRAY
    expect_machine "$drink in the tray" "($TRAY | .[0]) == \"L_Warensorte=$drink\""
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
    expect_machine "taken out: the tray's labels as wide as at start" \
        "($TRAY | .[0]) == \"L_Warensorte=$empty\" and (.windows[0].controls[] | select(.name == \"L_Warensorte\") | .rect.width) == $sorte_width"
done < <(scenario purchases.json '.drinks as $drinks | .purchases[] | . as $p | ($drinks[] | select(.name == $p.drink)) as $d |
    [.drink, $d.button, .plus, .minus, $d.price, .change] | @tsv')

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
