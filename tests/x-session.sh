# shellcheck shell=bash
# An X session of a script's own (sourced, not run): Xvfb on a display it picks itself, and openbox
# with the system's configuration, so that every window gets the same frame. Shared by
# tests/with-x-server.sh, tests/e2e/lib.sh and scripts/measure-startup.sh.
#
#   start_x_session   starts both, waits until each answers, exports DISPLAY and sets
#                     X_SERVER_PID and X_WM_PID; returns non-zero, with a message, if either fails
#   stop_x_session    stops both by process id and waits for them
#
# With MOLVENDRA_SCREEN_DPI set, the screen has that many pixels per inch, as a desktop announces
# it (Xft.dpi). MOLVENDRA_SCREEN_SIZE (WIDTHxHEIGHT) sets its size, 1280x800 by default.

# x_session_wait SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds; fails after SECONDS.
x_session_wait() {
    local deadline=$(($(date +%s%N) / 1000000 + $1 * 1000))
    shift
    until "$@"; do
        (($(date +%s%N) / 1000000 < deadline)) || return 1
        sleep 0.02
    done
}

x_session_wm_answers() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_x_session() {
    local displayfile
    displayfile=$(mktemp)
    # Xvfb writes the display it took to fd 3 once it accepts clients: no race for a display number.
    Xvfb -displayfd 3 -screen 0 "${MOLVENDRA_SCREEN_SIZE:-1280x800}x24" ${MOLVENDRA_SCREEN_DPI:+-dpi "$MOLVENDRA_SCREEN_DPI"} -noreset -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    X_SERVER_PID=$!
    X_WM_PID=
    x_session_wait 20 test -s "$displayfile" || true
    local number
    number=$(head -n 1 "$displayfile")
    rm -f "$displayfile"
    if [ -z "$number" ]; then
        echo "Xvfb did not start within 20 s" >&2
        return 1
    fi
    export DISPLAY=":$number"
    if [ -n "${MOLVENDRA_SCREEN_DPI:-}" ] && ! echo "Xft.dpi: $MOLVENDRA_SCREEN_DPI" | xrdb -merge; then
        echo "xrdb could not set Xft.dpi on $DISPLAY" >&2
        return 1
    fi
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
    X_WM_PID=$!
    if ! x_session_wait 20 x_session_wm_answers; then
        echo "openbox did not start on $DISPLAY within 20 s" >&2
        return 1
    fi
}

stop_x_session() {
    local pid
    for pid in ${X_WM_PID:-} ${X_SERVER_PID:-}; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in ${X_WM_PID:-} ${X_SERVER_PID:-}; do
        wait "$pid" 2>/dev/null || true  # a stopped process ends with a signal: no failure of the caller
    done
    X_WM_PID=
    X_SERVER_PID=
}
