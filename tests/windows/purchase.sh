#!/usr/bin/env bash
# Every drink bought with the mouse under Wine, with the right change: coins with "+" (and some back
# with "-"), the drink, the tray read by the automation client and from the screen, the goods taken
# out; "-" at nothing and "+" beyond 5,00 € change
# nothing; a double click is two clicks. Then the window is closed: exit code 0.
# Usage: purchase.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

start_wine "$2"
set_decimal_symbol ","
start_machine "$build"
sorte_left=$(control L_Warensorte | jq .rect.left)
sorte_width=$(control L_Warensorte | jq .rect.width)

click_control B_Minus
JQ_SHOW="{tray: $TRAY, enabled: $ENABLED}"
expect_machine "\"-\" at nothing leaves 0,00 €" "$JQ_SHOW"' == {tray: ["L_Warensorte=-----------", "L_Preis=-----------", "L_Wechselgeld=-----------", "E_Geldeinwurf=0,00 €"], enabled: ["B_Plus", "B_Minus"]}'

# credit() TEXT: the credit box reads TEXT.
credit() {
    echo "($TRAY | .[3]) == \"E_Geldeinwurf=$1 €\""
}

# drink, "+" clicks, the credit then, "-" clicks, the credit then, the drinks it buys, price, change
while read -r drink plus after_plus minus credit buys price change; do
    click_control B_Plus "$plus"
    JQ_SHOW="{tray: $TRAY, enabled: $ENABLED}"
    expect_machine "$plus x +: $after_plus €" "$(credit "$after_plus")"
    if [ "$minus" -gt 0 ]; then
        click_control B_Minus "$minus"
        expect_machine "$minus x -: $credit €" "$(credit "$credit")"
    fi
    expect_machine "$credit € buys $buys" \
        "$ENABLED == [\"B_Plus\", \"B_Minus\", $(sed 's/\([A-Za-z]*\)/"B_\1"/g; s/,/, /g' <<<"$buys")]"
    click_control "B_$drink"
    expect_machine "$drink: the tray shows $drink, $price €, change $change €; the credit is 0,00 €; only \"Ware entnehmen\" can be pressed" \
        "{tray: $TRAY, enabled: $ENABLED}"' == {tray: ["L_Warensorte='"$drink"'", "L_Preis='"$price"' €", "L_Wechselgeld='"$change"' €", "E_Geldeinwurf=0,00 €"], enabled: ["B_Entnehmen"]}'
    read_machine --accessible
    control L_Warensorte | jq -e --argjson left "$sorte_left" --arg name "Sorte: $drink" \
        '.rect.left == $left and .accessible.name == $name' >/dev/null ||
        fail "the drink's name does not begin where the tray label did, or is not named \"Sorte: $drink\": $(control L_Warensorte)"
    # What the user sees: the tray read from the screen, in the regions that expect_shown is named.
    # shellcheck disable=SC2034
    SORTE=$(region_of L_Warensorte) PREIS=$(region_of L_Preis) WECHSELGELD=$(region_of L_Wechselgeld)
    expect_shown "$(machine_x_window)" "$drink on the screen" SORTE "$drink" PREIS "$price €" WECHSELGELD "$change €"
    click_control B_Entnehmen
    expect_machine "taken out: the tray empty, its labels as wide as at start, coins taken again" \
        "{tray: $TRAY, enabled: $ENABLED, width: (.windows[0].controls[] | select(.name == \"L_Warensorte\") | .rect.width)}"' == {tray: ["L_Warensorte=-----------", "L_Preis=-----------", "L_Wechselgeld=-----------", "E_Geldeinwurf=0,00 €"], enabled: ["B_Plus", "B_Minus"], width: '"$sorte_width"'}'
done <<'EOF_DRINKS'
Cola 16 1,60 1 1,50 Cola,Fanta,Sprite,Wasser 1,30 0,20
Fanta 14 1,40 0 1,40 Cola,Fanta,Sprite,Wasser 1,20 0,20
Sprite 17 1,70 3 1,40 Cola,Fanta,Sprite,Wasser 1,40 0,00
Wasser 12 1,20 2 1,00 Wasser 1,00 0,00
Bier 51 5,00 0 5,00 Cola,Fanta,Sprite,Wasser,Bier 4,90 0,10
EOF_DRINKS

read_machine
activate_machine
c=$(control B_Plus)
xdotool mousemove "$(jq -r --argjson c "$c" '.windows[0].client.left + $c.rect.left + 10' <<<"$READOUT")" \
    "$(jq -r --argjson c "$c" '.windows[0].client.top + $c.rect.top + 10' <<<"$READOUT")" click --repeat 2 --delay 80 1
JQ_SHOW="$TRAY"
expect_machine "a double click on \"+\" is two clicks: 0,20 €" "$(credit 0,20)"

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed with credit inserted, exit code 0"
