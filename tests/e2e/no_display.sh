#!/usr/bin/env bash
# Without a display the program says so on standard error and ends with exit code 1, instead of
# Qt's abort (134).
# Usage: no_display.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# what -> the environment's display settings
cases=(
    "no DISPLAY|-u DISPLAY -u QT_QPA_PLATFORM"
    "no DISPLAY, xcb asked for|-u DISPLAY QT_QPA_PLATFORM=xcb"
    "DISPLAY with no server behind it|DISPLAY=$E2E_TMP/no-server:0 QT_QPA_PLATFORM=xcb"
)

for case in "${cases[@]}"; do
    what=${case%%|*}
    settings=${case#*|}
    # shellcheck disable=SC2086
    env -u WAYLAND_DISPLAY -u LC_ALL $settings LANG=de_DE.UTF-8 timeout 10 "$program" 2>"$E2E_TMP/stderr"
    status=$?
    [ "$status" = 1 ] || fail "$what: exit code $status, expected 1; standard error: $(cat "$E2E_TMP/stderr")"
    grep -q 'cannot open its window: no display is available' "$E2E_TMP/stderr" ||
        fail "$what: standard error lacks the reason: $(cat "$E2E_TMP/stderr")"
    ok "$what: exit code 1, \"$(grep 'no display' "$E2E_TMP/stderr")\""
done
