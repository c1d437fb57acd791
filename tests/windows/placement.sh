#!/usr/bin/env bash
# The window opens where it can be used, under Wine as on Linux: at its designed place
# (tests/scenarios/window.json), wherever the whole window fits there on the available area of the
# screen (GetMonitorInfo's work area, less a panel that the window manager leaves out); otherwise
# moved the least that brings it inside.
# Usage: placement.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
. "$(dirname "$0")/../e2e/panel.sh"
build=$1

# screen|height of a panel along the bottom edge|where the window opens
designed=$(scenario window.json '.bounds | "\(.[0]),\(.[1])"')
read -r width height <<<"$(scenario window.json '.bounds | "\(.[2]) \(.[3])"')"
cases=(
    "1280x800|0|$designed"
    "800x600|0|288,157"
    "640x480|0|128,124"
    "640x480|40|128,84"
)

# Cases of one screen size share an X session and a prefix: the panel of the last one comes once the
# window of the one before has closed, and the program reads the available area as it starts.
session=
for case in "${cases[@]}"; do
    IFS='|' read -r screen panel at <<<"$case"
    IFS=x read -r sw sh <<<"$screen"
    IFS=, read -r ax ay <<<"$at"
    what="$screen$( ((panel)) && echo " less a $panel-pixel panel")"
    if [ "$session" != "$screen" ]; then
        if [ -n "$session" ]; then
            stop_wine
            [ -z "${PANEL_PID:-}" ] || { stop_panel; PANEL_PID=; }
            forget "$X_SERVER_PID"
            forget "$X_WM_PID"
            stop_x_session
        fi
        set_decimal_symbol ","
        MOLVENDRA_SCREEN_SIZE=$screen start_wine "$2"
        session=$screen
    fi
    ((panel)) && start_panel "$sw" "$sh" "$panel"
    start_machine "$build"
    # Where the window touches the bottom of the area, openbox's frame, whose bottom handle is a pixel
    # higher than Windows' own lower border, leaves the program's place one pixel higher still: the
    # window manager moves it up by that pixel so that its frame stays inside.
    frame_extents "$(machine_x_window)"
    y=$ay
    ((ay + height - 4 + FB > sh - panel)) && y=$((sh - panel - height + 4 - FB))
    JQ_SHOW='.windows[0].rect'
    expect_machine "$what: the window at $ax,$y, $width x $height" ".windows[0].rect == {left: $ax, top: $y, width: $width, height: $height}"
    wmctrl -c "$CAPTION"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
done
