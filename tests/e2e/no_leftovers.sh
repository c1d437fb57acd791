#!/usr/bin/env bash
# Nothing the program causes outlives it. Started where no session bus runs (a bare X session, a
# root shell, a script), it starts none either: libdbus would launch one for the X display, and
# that bus would run on after the program. Where a desktop has its session bus only at
# $XDG_RUNTIME_DIR/bus, the program still joins it (a screen reader finds it there).
# Usage: no_leftovers.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# When process PID started, in clock ticks since boot.
start_time() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    set -- ${stat##*) }
    echo "${20}"
}

# The processes, other than the X server and the window manager, that carry this X session's
# DISPLAY in their environment and started after it: the program's children and whatever they
# started. (A program of another session of the same display number, now gone, is none of them.)
LEFT=
leftovers() {
    local p pid own started since
    LEFT=
    for p in /proc/[0-9]*; do
        pid=${p#/proc/}
        own=
        for started in "${STARTED[@]}"; do
            [ "$pid" = "$started" ] && own=1
        done
        [ -z "$own" ] && running "$pid" || continue
        since=$(start_time "$pid") && ((since >= SESSION_START)) || continue
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "DISPLAY=$DISPLAY" &&
            LEFT+=" $pid ($(tr '\0' ' ' 2>/dev/null <"$p/cmdline"))"
    done
    [ -z "$LEFT" ]
}

# The unique name, on the bus at ADDRESS, of a connection of process PID.
on_bus() {
    local address=$1 pid=$2 name
    for name in $(dbus-send --bus="$address" --dest=org.freedesktop.DBus --print-reply=literal \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | tr ' ' '\n' | grep '^:'); do
        dbus-send --bus="$address" --dest=org.freedesktop.DBus --print-reply=literal /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null |
            grep -qw "uint32 $pid" && return 0
    done
    return 1
}

unset DBUS_SESSION_BUS_ADDRESS
start_desktop
SESSION_START=$(start_time "$X_SERVER_PID") || fail "no X server"
runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"

# what -> XDG_RUNTIME_DIR ("-" for none)
cases=(
    "no session bus, a runtime folder without one|$runtime"
    "no session bus, no runtime folder|-"
)
for case in "${cases[@]}"; do
    what=${case%%|*}
    dir=${case#*|}
    if [ "$dir" = - ]; then unset XDG_RUNTIME_DIR; else export XDG_RUNTIME_DIR=$dir; fi
    start_program "$program"
    wait_window "$APP_PID"
    close_window "$WIN"
    expect_exit "$APP_PID" 0 5
    poll 5 leftovers || fail "$what: still running after the program ended:$LEFT"
    ! grep -qi 'bus' <(stderr_of "$APP_PID") || fail "$what: the program complained: $(stderr_of "$APP_PID")"
    ok "$what: nothing runs on after the program"
done

# A session bus at $XDG_RUNTIME_DIR/bus, as a desktop's service manager provides it.
export XDG_RUNTIME_DIR=$runtime
dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" >/dev/null 2>&1 &
STARTED+=("$!")
bus_up() { [ -S "$runtime/bus" ] && dbus-send --bus="unix:path=$runtime/bus" --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetId 2>/dev/null; }
poll 10 bus_up || fail "the session bus at $runtime/bus did not start"
start_program "$program"
wait_window "$APP_PID"
poll "$WAIT_SECONDS" on_bus "unix:path=$runtime/bus" "$APP_PID" || fail "the program did not join the session bus at $runtime/bus"
close_window "$WIN"
expect_exit "$APP_PID" 0 5
poll 5 leftovers || fail "with the session bus at $runtime/bus: still running after the program ended:$LEFT"
ok "with the session bus only at \$XDG_RUNTIME_DIR/bus: the program joins it, and nothing runs on after it"
