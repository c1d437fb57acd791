#!/usr/bin/env bash
# Scrolling under Wine, in a window made smaller than its controls: Tab onto a control out of view
# scrolls it into view; the mouse wheel scrolls as many lines a notch as the system's settings say
# (two here, eight pixels a line), and small turns, as a precision touchpad sends them, add up to
# the same; scrolled back, every control stands where it stood, and no control's place in the
# content ever moved.
# Usage: scrolling.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

set_decimal_symbol ","
# Not the default three, so that a program that ignores the setting is seen to.
set_registry 'HKCU\Control Panel\Desktop' WheelScrollLines 2
start_wine "$2"
start_machine "$build"

# The heading spans the client area, or the content where that is wider: it is left out until the
# window has its first size again.
PLACES='[.windows[0].controls[] | select(.name != "Label1") | [.name, .rect]]'
SHOWN='[.windows[0].controls[] | select(.name != "Label1") | [.name, .shown]]'
ALL_SHOWN='[.windows[0].controls[] | [.name, .shown]]'
# How far the content is scrolled: where the credit box is in the content less where it is shown.
SCROLL='.windows[0].controls[] | select(.name == "E_Geldeinwurf") | [.rect.left - .shown.left, .rect.top - .shown.top]'
places=$(jq -c "$PLACES" <<<"$READOUT")
all_places=$(jq -c '[.windows[0].controls[] | [.name, .rect]]' <<<"$READOUT")
JQ_SHOW="{scroll: ($SCROLL), shown: $SHOWN}"
expect_json "at start nothing is scrolled" "($SHOWN) == ($PLACES) and ($SCROLL) == [0, 0]"

win=$(machine_x_window)
client_geometry "$win"
first_size=("$CW" "$CH")
xdotool windowsize "$win" 200 170
JQ_SHOW='.windows[0] | {client, horizontalScrollBar, verticalScrollBar}'
expect_machine "made smaller than its controls: both scroll bars" \
    '.windows[0] | .horizontalScrollBar and .verticalScrollBar and .client.width < 200 and .client.height < 170'

# Wholly inside the window's client area, and holding the focus.
in_view() {
    echo '.windows[0] as $w | $w.controls[] | select(.name == "'"$1"'") | .focused and .shown.left >= 0 and
        .shown.top >= 0 and .shown.left + .shown.width <= $w.client.width and .shown.top + .shown.height <= $w.client.height'
}
JQ_SHOW="{scroll: ($SCROLL), focus: [.windows[0].controls[] | select(.focused) | {name, shown}], client: .windows[0].client}"
press Tab Tab
expect_machine "Tab onto \"-\", right of the view: scrolled into view" "($(in_view B_Minus)) and ($SCROLL)[0] > 0"
press shift+Tab
expect_machine "Shift+Tab back onto \"+\": in view" "$(in_view B_Plus)"
# Thirteen coins: Cola, Fanta and Wasser can be chosen; Wasser stands below the view.
# shellcheck disable=SC2046  # thirteen words
press $(printf 'Return %.0s' {1..13})
expect_machine "1,30 €" "$TRAY"' | index("E_Geldeinwurf=1,30 €") != null'
for name in B_Minus B_Cola B_Fanta B_Wasser; do
    press Tab
    expect_machine "Tab onto $name: in view" "$(in_view $name)"
done
expect_machine "\"Wasser\" below the view: scrolled down" "($SCROLL)[1] > 0"
JQ_SHOW=$PLACES
expect_json "no control's place in the content moved" "($PLACES) == $places"

# The wheel over the window: a notch is WHEEL_DELTA, 120, and scrolls two lines of 8 pixels.
read -r x y <<<"$(jq -r '.windows[0].client | "\(.left + (.width / 2 | floor)) \(.top + (.height / 2 | floor))"' <<<"$READOUT")"
xdotool mousemove "$x" "$y"
top=$(jq -c "($SCROLL)[1]" <<<"$READOUT")
[ "$top" -ge 48 ] || fail "scrolled down only $top pixels: too little to scroll up by the wheel"
JQ_SHOW="$SCROLL"
xdotool click 4
expect_machine "one notch up the wheel: 16 pixels up" "($SCROLL)[1] == $((top - 16))"
# A precision touchpad's small turns: three of 40 are one notch; each alone is less than a line
# (WHEEL_DELTA / 2 lines = 60), so rounding each up or down would scroll 24 or no pixels.
for _ in 1 2 3; do
    read_windows "$CLIENT" --title "$CAPTION" --wheel 40
done
expect_machine "three turns of 40 up: 16 pixels more" "($SCROLL)[1] == $((top - 32))"
read_windows "$CLIENT" --title "$CAPTION" --wheel -120
expect_machine "one notch down: 16 pixels down" "($SCROLL)[1] == $((top - 16))"

# Back to the top left, by turns of the wheel well past the start, and a tilt of it to the left.
read_windows "$CLIENT" --title "$CAPTION" --wheel 1200
read_windows "$CLIENT" --title "$CAPTION" --hwheel -1200
JQ_SHOW="{scroll: ($SCROLL), shown: $SHOWN}"
expect_machine "scrolled back: every control where it stood at start" "($SCROLL) == [0, 0] and ($SHOWN) == $places"
JQ_SHOW=$PLACES
expect_json "and where it stands in the content" "($PLACES) == $places"

xdotool windowsize "$win" "${first_size[@]}"
JQ_SHOW="{rect: .windows[0].rect, bars: (.windows[0] | [.horizontalScrollBar, .verticalScrollBar]), shown: $ALL_SHOWN}"
expect_machine "its first size again: no scroll bar, every control where it stood, the heading too" \
    '(.windows[0] | (.horizontalScrollBar or .verticalScrollBar) | not) and '"($ALL_SHOWN) == $all_places"

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
