#!/usr/bin/env bash
# The credit box at start shows its text whole, as the screen shows it: on the real window, the
# selected "0,00 €" (light glyphs on the selection's colour) has ink from the first glyph's to the
# euro sign's last column, as wide as the system measures that ink in the box's font, inside the
# box's client area with at least a pixel of it to spare before the edge on either side. A text
# that the box cuts, or scrolls because its caret finds no room, shows less ink.
# Usage: credit_box.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the build of one architecture)
. "$(dirname "$0")/wine-lib.sh"
build=$1
text=$(scenario window.json '.controls[] | select(.name == "E_Geldeinwurf") | .text')

set_decimal_symbol ","
start_wine "$2"
start_machine "$build"
machine=$READOUT
[ "$(text_of E_Geldeinwurf)" = "$text" ] || fail "the credit box reads \"$(text_of E_Geldeinwurf)\", not \"$text\""
JQ_SHOW='.windows[0].controls[] | select(.name == "E_Geldeinwurf") | .selection'
expect_json "the credit box holds its whole text selected" "$JQ_SHOW == [0, ${#text}]"
# The window's font, Arial 12 pt, at this screen's 96 pixels per inch.
read_windows "$CLIENT" --measure Arial -16 "$text"
ink=$(jq '.[0].inkWidth' <<<"$READOUT")
READOUT=$machine

# The client area inside the box's sunken edge, two pixels deep, on the screen.
read -r x y w h < <(jq -r '.windows[0] | .client as $c | .controls[] | select(.name == "E_Geldeinwurf") |
    "\($c.left + .rect.left + 2) \($c.top + .rect.top + 2) \(.rect.width - 4) \(.rect.height - 4)"' <<<"$READOUT")

# ink_columns: "FIRST LAST" of the columns of the client area where a glyph's light pixel lies within
# the selection's dark band, or nothing; the band's colour is that of its first row's middle.
ink_columns() {
    convert "$E2E_TMP/screen.miff" -crop "${w}x${h}+$x+$y" +repage -depth 8 rgb:- | python3 -c '
import sys
w, h = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
px = lambda cx, cy: data[3 * (cy * w + cx):3 * (cy * w + cx) + 3]
light = lambda p: sum(p) > 600
band = [cy for cy in range(h) if sum(not light(px(cx, cy)) and px(cx, cy) != b"\0\0\0" for cx in range(w)) > w // 2]
if not band:
    sys.exit(0)
colour = px(w // 2, band[0])
cols = [cx for cx in range(w) if any(px(cx, cy) == colour for cy in band)]
left, right = min(cols), max(cols)
ink = [cx for cx in range(left, right + 1) if any(light(px(cx, cy)) for cy in band[1:-1])]
if ink:
    print(min(ink), max(ink))
' "$w" "$h"
}

whole() {
    screenshot
    read -r first last < <(ink_columns) || return 1
    READ="ink in columns $first to $last of the ${w}-pixel client area, expected $ink columns"
    [ $((last - first + 1)) = "$ink" ] && [ "$first" -ge 1 ] && [ "$last" -le $((w - 2)) ]
}
READ="no selected text seen"
poll "$WAIT_SECONDS" whole || fail "\"$text\" in the credit box: $READ"
ok "\"$text\" shows whole in the credit box: $READ"

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
