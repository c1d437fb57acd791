#!/usr/bin/env bash
# On Wayland a dock finds a window's desktop entry, and with it the icon, by the window's app id:
# it must be the entry's name, molvendra, whatever the program file is called. The program runs on
# a headless weston of the test's own; Wayland's protocol log shows what the window announces.
# Usage: wayland_app_id.sh PROGRAM
. "$(dirname "$0")/../e2e/lib.sh"
program=$1

# A runtime folder and a socket name of this run's own: no other compositor, nor a second run of
# this test, can be reached through them.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="wayland-molvendra-$(basename "$E2E_TMP")"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
STARTED+=("$!")
socket_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
poll 10 socket_ready || fail "weston did not start: $(cat "$E2E_TMP/weston.log")"

# The program under a name of its own: the title changes with it, the app id must not.
mkdir "$E2E_TMP/bin"
cp "$program" "$E2E_TMP/bin/AUTOMAT.EXE"
for binary in "$program" "$E2E_TMP/bin/AUTOMAT.EXE"; do
    start_program "$binary" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
    announced() { stderr_of "$APP_PID" | grep -q 'xdg_toplevel@[0-9]*\.set_app_id('; }
    poll 10 announced || fail "$binary announced no app id; its standard error: $(stderr_of "$APP_PID" | tail -20)"
    app_id=$(stderr_of "$APP_PID" | sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)").*/\1/p' | tail -1)
    title=$(stderr_of "$APP_PID" | sed -n 's/.*xdg_toplevel@[0-9]*\.set_title("\(.*\)").*/\1/p' | tail -1)
    [ "$app_id" = molvendra ] || fail "$(basename "$binary"): app id \"$app_id\", expected \"molvendra\""
    [ "$title" = "$CAPTION" ] || fail "$(basename "$binary"): title \"$title\""
    ok "$(basename "$binary"): app id \"$app_id\", title \"$title\""
    kill "$APP_PID"
    poll 5 ended "$APP_PID" || fail "the program did not end on SIGTERM"
    wait "$APP_PID" 2>/dev/null
    forget "$APP_PID"
done
