#!/usr/bin/env bash
# The start-up show request of the process, as a shortcut set to "maximised" or "minimised" gives it
# (here `start /max` and `start /min`): maximised, the window opens maximised; minimised, only the
# application window's taskbar button shows, and restoring it shows the window in its normal state;
# the window's own minimise button minimises the application the same way.
# Usage: show_request.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
CLIENT=$build/tests/windows/window_reader.exe
program=$(windows_path "$build/src/app/Molvendra.exe")

start_wine "$2"
# start_requested /max|/min: APP_PID is `start /wait`, which ends with the program's exit code.
start_requested() {
    wine start /wait "$1" "$program" &
    APP_PID=$!
    STARTED+=("$APP_PID")
}
windows_shown() {
    try_read_windows "$CLIENT" --process Molvendra.exe
    [ "$(jq -r "$1" <<<"$READOUT")" = true ]
}
SHOWN='[.windows[] | select(.class != "IME") | {title, visible, minimized, maximized}]'
JQ_SHOW=$SHOWN

start_requested /max
read_machine --wait "$WAIT_SECONDS"
JQ_SHOW='.windows[0] | {maximized, client}'
expect_json "start /max: the window opens maximised" '.windows[0].maximized'
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"

start_requested /min
JQ_SHOW=$SHOWN
poll "$WAIT_SECONDS" windows_shown "$SHOWN"' | map(select(.visible)) == [{title: "Molvendra", visible: true, minimized: true, maximized: false}]' ||
    fail "start /min: $(jq -c "$SHOWN" <<<"$READOUT")"
ok "start /min: only the application window, minimised"
application=$(xdotool search --name '^Molvendra$' | head -n 1)
wmctrl -i -a "$application"
poll "$WAIT_SECONDS" windows_shown "$SHOWN"' | map(select(.visible)) | sort_by(.title) == [{title: "Molvendra", visible: true, minimized: false, maximized: false}, {title: "'"$CAPTION"'", visible: true, minimized: false, maximized: false}]' ||
    fail "restored: $(jq -c "$SHOWN" <<<"$READOUT")"
read_machine
JQ_SHOW='.windows[0].rect'
expect_json "restored: the window in its normal state at $DESIGNED" '.windows[0].rect == '"$(scenario window.json \
    '.bounds | {left: .[0], top: .[1], width: .[2], height: .[3]} | tojson')"

# The window's own minimise button minimises the application: the window hides behind the
# taskbar button until that is restored.
xdotool windowminimize "$(xdotool search --name "^$CAPTION\$" | head -n 1)"
JQ_SHOW=$SHOWN
poll "$WAIT_SECONDS" windows_shown "$SHOWN"' | map(select(.visible)) == [{title: "Molvendra", visible: true, minimized: true, maximized: false}]' ||
    fail "minimised: $(jq -c "$SHOWN" <<<"$READOUT")"
ok "the window minimised: only the application window, minimised"
wmctrl -i -a "$application"
poll "$WAIT_SECONDS" windows_shown "$SHOWN"' | map(select(.visible)) | length == 2' ||
    fail "restored again: $(jq -c "$SHOWN" <<<"$READOUT")"
ok "restored again: the window is back"
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
