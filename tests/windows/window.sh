#!/usr/bin/env bash
# The machine's window under Wine as an automation client reads it from outside: the application
# window with the title and the form it owns, the form's place and size, every control where the Qt
# build puts it at 96 pixels per inch, their texts, states, focus and accessible names, the system
# colours, the scroll bar of a narrowed window and the heading across a maximised one; closing it
# ends the program with exit code 0.
# With MOLVENDRA_SCREEN_DPI set, Wine's screen has that many pixels per inch (its LogPixels), and
# the controls stand where the scaling rule puts them there.
# Usage: window.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the build of one architecture)
. "$(dirname "$0")/wine-lib.sh"
build=$1
dpi=${MOLVENDRA_SCREEN_DPI:-96}

set_decimal_symbol ","
[ "$dpi" = 96 ] || set_registry 'HKCU\Control Panel\Desktop' LogPixels "$dpi" REG_DWORD
start_wine "$2"
start_machine "$build"
ok "the window is shown"
machine=$READOUT

JQ_SHOW='.windows[0] | {title, rect, client, owner, visible}'
bounds=$(scenario window.json '.bounds | {left: .[0], top: .[1], width: .[2], height: .[3]}')
expect_json "the form at $DESIGNED outside, owned by the application window" \
    '.windows[0] | .rect == '"$bounds"' and .owner != null and .visible'
form_owner=$(jq -r '.windows[0].owner' <<<"$READOUT")

read_windows "$CLIENT" --process Molvendra.exe
JQ_SHOW='[.windows[] | select(.class != "IME") | {handle, title, class, owner, visible, toolWindow}]'
# The taskbar shows the visible windows that no window owns and that are no tool windows: the
# application window, titled after the program file; the form has no button of its own.
expect_json "the application window \"Molvendra\" stands for the program on the taskbar" \
    "[.windows[] | select(.visible and .owner == null and (.toolWindow | not)) | {handle, title, class}]"' == [{handle: "'"$form_owner"'", title: "Molvendra", class: "TApplication"}]'
READOUT=$machine

# The numeric environment set at start: x87 control word 0x1332, which reads back as 0x1372. Read
# from the GUI thread's saved context; Wine gives that of a 64-bit program's thread only.
read_windows "$CLIENT" --title "$CAPTION" --fpu
if [ "$(pe_machine "$build/src/app/Molvendra.exe")" = 8664 ]; then
    JQ_SHOW='.windows[0].x87ControlWord'
    expect_json "the GUI thread's x87 control word is 0x1372" '.windows[0].x87ControlWord == 4978'
else
    ok "x87 control word: not readable from outside under Wine for a 32-bit program (read $(jq '.windows[0].x87ControlWord' <<<"$READOUT"))"
fi
READOUT=$machine

# The layout is scaled when the digit "0" of the window font (Arial 12 pt) is not 18 pixels high.
# At 96 dpi Wine draws Arial as Liberation Sans, whose ascent Wine rounds to 14 pixels where Windows
# gives Arial 15 (from the font's own table of hinted heights, which Liberation Sans lacks): "0" is
# 17 pixels high there and every edge is scaled by 17/18, as the form's rule says; with Windows'
# Arial nothing is. A font of a control's own keeps its pixel height on the screen and then scales
# with the edges; the self-sizing labels take the size that the system measures for their captions
# in their fonts.
pixels() { echo $(((${1} * dpi * 2 + 72) / 144)); }                  # points on this screen
window_font=$(pixels 12)
read_windows "$CLIENT" --measure Arial "-$window_font" 0
H=$(jq '.[0].height' <<<"$READOUT")
ok "\"0\" is $H pixels high in Arial 12 pt at $dpi dpi"
scaled() { echo $(((2 * $1 * H + 18) / 36)); }                       # MulDiv(v, H, 18)
own_font() { pixels "$(scaled "$(((${1} * 72 * 2 + dpi) / (2 * dpi)))")"; }
tray=$(own_font 27)
heading=$(own_font 53)
# The self-sizing labels' captions and the heading's, each in its font: the tray labels' own, the
# heading's, the window's.
captions=$(scenario window.json '[.controls[] | select(.sizing == "caption" or .sizing == "heading") | {name, text}]')
measure=()
while IFS=$'\t' read -r name text; do
    case $name in
        Label1) size=$heading ;;
        L_*) size=$tray ;;
        *) size=$window_font ;;
    esac
    measure+=(Arial "-$size" "$text")
done < <(jq -r '.[] | [.name, .text] | @tsv' <<<"$captions")
read_windows "$CLIENT" --measure "${measure[@]}"
measured=$(jq -c --argjson captions "$captions" '[$captions, .] | transpose | map({(.[0].name): .[1]}) | add' <<<"$READOUT")
READOUT=$machine
ok "tray font $tray px, heading font $heading px; captions measure $(jq -c 'map_values([.width, .height])' <<<"$measured")"

# Where the controls stand (tests/scenarios/window.json): Wine's rectangles for this digit height
# and resolution where they are written down; otherwise, with Windows' own Arial, the layout's at 96
# pixels per inch scaled by H / 18, a self-sizing label as large as its caption measures, the
# credit box one line of its font and its edge. The heading spans the client area, or the content
# where that is wider.
layout_places=$(jq -c --argjson H "$H" --argjson dpi "$dpi" --argjson m "$measured" \
    --argjson client "$(jq '.windows[0].client' <<<"$READOUT")" '
  def s: (2 * . * $H + 18) / 36 | floor;
  def box: [(.[0] | s), (.[1] | s), ((.[0] + .[2]) | s) - (.[0] | s), ((.[1] + .[3]) | s) - (.[1] | s)];
  ([.scaled[] | select(.platform == "wine" and .digitHeight == $H and .dpi == $dpi)] | first) as $wine |
  [.controls[] | select(.sizing != "heading") | [.name,
     if $wine then $wine.rects[.name]
     elif .sizing == "caption" then [(.rect[0] | s), (.rect[1] | s), $m[.name].width, $m[.name].height]
     elif .sizing == "line" then (.rect | box | .[3] = $H + 8)
     else (.rect | box) end]]
  | [["Label1", [0, 0, ([$client.width] + map(.[1][0] + .[1][2]) | max), ($wine.headingHeight // $m.Label1.height)]]] + .' \
    "$SCENARIOS/window.json")
JQ_SHOW='[.windows[0].controls[] | [.name, [.rect.left, .rect.top, .rect.width, .rect.height]]]'
expect_json "every control in layout order where the layout puts it (expected $layout_places)" "$JQ_SHOW == $layout_places"
# Scroll bars where the client area is smaller than the controls need: the rightmost right edge but
# the heading's, the lowest bottom edge.
JQ_SHOW='.windows[0] | {client, horizontalScrollBar, verticalScrollBar}'
expect_json "scroll bars just where the client area is smaller than the controls" '.windows[0] |
    ([.controls[] | select(.name != "Label1") | .rect.left + .rect.width] | max) as $width |
    ([.controls[] | .rect.top + .rect.height] | max) as $height |
    .horizontalScrollBar == (.client.width < $width) and .verticalScrollBar == (.client.height < $height)'
if [ "$H" = 18 ] && [ "$dpi" = 96 ]; then
    # Unscaled, the Qt build's own sizes: the captions measure as Qt measures them.
    JQ_SHOW='[.windows[0].controls[] | select(.name | IN("Label2", "Label3", "Label5", "Label6")) | .rect.width]'
    expect_json "the captions as wide as in the Qt build" "$JQ_SHOW == $(scenario window.json \
        '[.controls[] | select(.name | IN("Label2", "Label3", "Label5", "Label6")) | .rect[2]]')"
fi

JQ_SHOW='[.windows[0].controls[] | [.name, .class, .text, .enabled]]'
expect_json "classes, texts and enabled states at start" "$JQ_SHOW == $(jq -c --argjson start "$(scenario purchases.json .start)" '
    {label: "Static", edit: "Edit", button: "Button"} as $classes |
    [.controls[] | [.name, $classes[.class], .text, (.class != "button" or (.name | IN($start.enabled[])))]]' \
    "$SCENARIOS/window.json")"

JQ_SHOW='.windows[0] | {active, focus: [.controls[] | select(.focused) | .name], selection: (.controls[] | select(.name == "E_Geldeinwurf") | .selection)}'
expect_json "the active window's credit box holds the focus with its whole text selected" \
    "$JQ_SHOW"' == {active: true, focus: ["E_Geldeinwurf"], selection: [0, 6]}'

# As a screen reader reads the window: each tray value with its caption, the empty tray as "leer",
# and the caption's own label left out (invisible, 0x8000); "+" and "-" say what they do; roles
# static text 41, text 42, button 43.
read_machine --accessible
JQ_SHOW='[.windows[0].controls[] | [.name, .accessible.name, .accessible.role, .accessible.description, (.accessible.state / 32768 | floor % 2 == 1)]]'
expect_json "accessible names, roles, descriptions, and the caption labels left out" "$JQ_SHOW == $(scenario window.json '
    {label: 41, edit: 42, button: 43} as $roles |
    [.controls[] | [.name, .accessible, $roles[.class], .description, (.readerHidden // false)]] | tojson')"

# The system colours of the classic scheme (tests/windows/classic-look.reg): clBtnFace behind the
# window and its labels, clAppWorkSpace behind "Ausgabefach:", clWindow in the credit box (below
# its selected text).
pixel() {
    local c x y
    c=$(control "$1")
    x=$(jq -r --argjson c "$c" ".windows[0].client.left + \$c.rect.left + $2" <<<"$READOUT")
    y=$(jq -r --argjson c "$c" ".windows[0].client.top + \$c.rect.top + $3" <<<"$READOUT")
    convert "$E2E_TMP/screen.miff" -format "%[fx:int(255*u.p{$x,$y}.r)] %[fx:int(255*u.p{$x,$y}.g)] %[fx:int(255*u.p{$x,$y}.b)]" info:
}
colours_shown() {
    screenshot
    COLOURS="$(pixel B_Cola 0 -4)/$(pixel Label4 2 1)/$(pixel E_Geldeinwurf 3 $(($(control E_Geldeinwurf | jq .rect.height) - 4)))/$(pixel L_Preis 0 0)"
    [ "$COLOURS" = "212 208 200/128 128 128/255 255 255/212 208 200" ]
}
poll "$WAIT_SECONDS" colours_shown || fail "colours window/Ausgabefach/credit box/tray label: $COLOURS"
ok "the classic colours: window and labels 212 208 200, \"Ausgabefach:\" 128 128 128, the credit box 255 255 255"

# Narrower than the controls need (at 96 dpi the tray labels' right edge): a horizontal
# scroll bar; the heading spans what can be scrolled. Maximised, no control moves and the heading
# spans the whole width.
needed=$(jq '[.windows[0].controls[] | select(.name != "Label1") | .rect.left + .rect.width] | max' <<<"$READOUT")
win=$(xdotool search --name "^$CAPTION\$" | head -n 1)
xdotool windowsize "$win" $((needed - 20)) 300
JQ_SHOW='.windows[0] | {client, horizontalScrollBar, heading: (.controls[0].rect)}'
expect_machine "narrowed below $needed pixels: a horizontal scroll bar, the heading $needed wide" \
    '.windows[0] | .client.width < '"$needed"' and .horizontalScrollBar and .controls[0].rect.width == '"$needed"
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
places='[.windows[0].controls[] | select(.name != "Label1") | [.name, .rect]]'
before=$(jq -c "$places" <<<"$machine")
JQ_SHOW='.windows[0] | {maximized, client, horizontalScrollBar, heading: (.controls[0].rect)}'
expect_machine "maximised: no scroll bar, the heading across the client area, no control moved" \
    "($places) == $before"' and (.windows[0] | .maximized and (.horizontalScrollBar | not) and .controls[0].rect.width == .client.width and .client.width > 512)'

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
