# shellcheck shell=bash
# Sourced after lib.sh: the accessibility stack of a desktop, private to the test. A session bus of
# its own, the accessibility bus with its launcher and the registry, and the bus's screen-reader flag
# set, as a desktop sets it when a screen reader runs; Qt's bridge follows that flag on its own.
# Everything started is stopped by process id with the rest (lib.sh's STARTED).

A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
A11Y_REGISTRY=/usr/libexec/at-spi2-registryd

have_address() {
    [ -s "$1" ]
}

a11y_bus_up() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        grep -q 'string "'
}

registry_up() {
    local address
    address=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        tr -d ' ')
    [ -n "$address" ] && dbus-send --bus="$address" --dest=org.freedesktop.DBus --print-reply \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null |
        grep -q 'boolean true'
}

# start_a11y: needs DISPLAY (start_desktop first). Exports DBUS_SESSION_BUS_ADDRESS.
start_a11y() {
    local address_file="$E2E_TMP/session-bus"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" >/dev/null 2>&1 &
    STARTED+=("$!")
    poll 10 have_address "$address_file" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
    export DBUS_SESSION_BUS_ADDRESS
    # An accessibility bus of the caller's own desktop would take the program there.
    unset AT_SPI_BUS_ADDRESS
    "$A11Y_LAUNCHER" --launch-immediately >/dev/null 2>&1 &
    A11Y_LAUNCHER_PID=$!
    STARTED+=("$A11Y_LAUNCHER_PID")
    poll 10 a11y_bus_up || fail "the accessibility bus did not start"
    # The bus daemon is the launcher's child; it is stopped by its process id as well.
    local child
    for child in $(cat "/proc/$A11Y_LAUNCHER_PID/task/"*/children 2>/dev/null); do
        STARTED+=("$child")
    done
    "$A11Y_REGISTRY" >/dev/null 2>&1 &
    STARTED+=("$!")
    poll 10 registry_up || fail "the accessibility registry did not start"
    local property
    for property in IsEnabled ScreenReaderEnabled; do
        dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:"$property" variant:boolean:true \
            >/dev/null || fail "could not set $property on the accessibility bus"
    done
}
