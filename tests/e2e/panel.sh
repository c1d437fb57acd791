# A panel along the bottom edge of the screen: a window that reserves the bottom rows
# (_NET_WM_STRUT_PARTIAL), which the window manager then leaves out of the available area
# (_NET_WORKAREA). Sourced after lib.sh by the placement tests of the Linux and the Windows build.

panel_window() {
    PANEL_WIN=$(xdotool search --classname '^xmessage$' 2>/dev/null | head -n 1)
    [ -n "$PANEL_WIN" ]
}

work_area_is() {
    [ "$(xprop -root _NET_WORKAREA | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' | cut -d, -f1-4 | tr -d ' ')" = "$1" ]
}

# start_panel SCREEN_WIDTH SCREEN_HEIGHT PANEL_HEIGHT: returns once the window manager has taken the
# reservation; PANEL_PID is the panel's process.
start_panel() {
    local sw=$1 sh=$2 height=$3
    xmessage -geometry "${sw}x$height+0+$((sh - height))" Panel >/dev/null 2>&1 &
    PANEL_PID=$!
    STARTED+=("$PANEL_PID")
    poll "$WAIT_SECONDS" panel_window || fail "no panel window"
    # Set again until the window manager has taken it: one set before the window manager manages
    # the window (its events not yet selected) can go unseen.
    reserve() {
        xprop -id "$PANEL_WIN" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
            "0, 0, 0, $height, 0, 0, 0, 0, 0, 0, 0, $((sw - 1))"
        work_area_is "0,0,$sw,$((sh - height))"
    }
    poll "$WAIT_SECONDS" reserve || fail "the window manager does not leave the panel out: $(xprop -root _NET_WORKAREA)"
}

stop_panel() {
    kill "$PANEL_PID"
    wait "$PANEL_PID" 2>/dev/null
    forget "$PANEL_PID"
}
