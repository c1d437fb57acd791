#!/usr/bin/env bash
# The window opens where it can be used: at its designed place (tests/scenarios/window.json),
# wherever its whole frame fits there on the screen; otherwise moved the least that brings the frame inside the screen, and
# with its top-left corner on the screen where it is larger than the screen. With QT_SCALE_FACTOR the
# window counts device-independent pixels, S screen pixels each: the frame's corner is then within
# S - 1 screen pixels after the place in device-independent pixels, on the screen's side.
# Usage: placement.sh PROGRAM
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/panel.sh"
program=$1

# screen|height of a panel along the bottom edge|QT_SCALE_FACTOR|where the frame opens, in
# device-independent pixels|whether it fits
designed=$(scenario window.json '.bounds | "\(.[0]),\(.[1])"')
size=$(scenario window.json '.bounds | "\(.[2])x\(.[3])"')
cases=(
    "1920x1080|0|1|$designed|fits"
    "1280x800|0|1|$designed|fits"
    "800x600|0|1|288,157|fits"
    "640x480|0|1|128,124|fits"
    "640x480|40|1|128,84|fits"
    "1280x800|0|2|128,44|fits"
    "1280x800|0|3|0,0|larger"
)

for case in "${cases[@]}"; do
    IFS='|' read -r screen panel scale at fit <<<"$case"
    IFS=x read -r sw sh <<<"$screen"
    IFS=, read -r ax ay <<<"$at"
    what="$screen$( ((panel)) && echo " less a $panel-pixel panel") at scale $scale"
    MOLVENDRA_SCREEN_SIZE=$screen start_desktop
    if ((panel)); then
        start_panel "$sw" "$sh" "$panel"
        sh=$((sh - panel))
    fi
    start_program "$program" QT_SCALE_FACTOR="$scale"
    wait_window "$APP_PID"
    # The frame settles once the window manager has framed the window and the program has fitted
    # its client area into it.
    settled() {
        read -r x y w h <<<"$(outer_geometry "$WIN" | tr ',x' '  ')"
        ((x >= ax * scale && x <= ax * scale + scale - 1 && y >= ay * scale && y <= ay * scale + scale - 1)) || return 1
        [ "$fit" = larger ] || ((x + w <= sw && y + h <= sh))
    }
    poll "$WAIT_SECONDS" settled ||
        fail "$what: the frame is at $(outer_geometry "$WIN"), expected at $((ax * scale)),$((ay * scale))$(
            [ "$fit" = fits ] && echo ", within the screen")"
    if [ "$scale" = 1 ]; then
        [ "$(outer_geometry "$WIN")" = "$at $size" ] || fail "$what: the frame is $(outer_geometry "$WIN"), expected $at $size"
    fi
    ok "$what: the frame at $(outer_geometry "$WIN")$([ "$fit" = fits ] && echo ", on the screen" || echo ", its top-left corner on the screen")"
    close_window "$WIN"
    expect_exit "$APP_PID" 0 5
    ((panel)) && stop_panel
    forget "$X_SERVER_PID"
    forget "$X_WM_PID"
    stop_x_session
done
