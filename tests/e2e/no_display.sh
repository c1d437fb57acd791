#!/usr/bin/env bash
# Without a display the program says so on standard error, naming what it lacks, and ends with exit
# code 1, instead of Qt's abort (134).
# Usage: no_display.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# what|the environment's display settings|the reason given
cases=(
    "no DISPLAY|-u DISPLAY -u QT_QPA_PLATFORM|no display is available (is DISPLAY set?)"
    "no DISPLAY, xcb asked for|-u DISPLAY QT_QPA_PLATFORM=xcb|no display is available (is DISPLAY set?)"
    "DISPLAY with no server behind it|DISPLAY=$E2E_TMP/no-server:0 QT_QPA_PLATFORM=xcb|no display is available (is DISPLAY set?)"
    "Wayland asked for, no compositor|-u DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$E2E_TMP WAYLAND_DISPLAY=none|no Wayland compositor is available (is WAYLAND_DISPLAY set?)"
    "Wayland, then xcb asked for, neither there|-u DISPLAY QT_QPA_PLATFORM=wayland;xcb XDG_RUNTIME_DIR=$E2E_TMP WAYLAND_DISPLAY=none|no display is available (is WAYLAND_DISPLAY or DISPLAY set?)"
)

for case in "${cases[@]}"; do
    IFS='|' read -r what settings reason <<<"$case"
    # shellcheck disable=SC2086
    env -u WAYLAND_DISPLAY -u LC_ALL $settings LANG=de_DE.UTF-8 timeout 10 "$program" 2>"$E2E_TMP/stderr"
    status=$?
    [ "$status" = 1 ] || fail "$what: exit code $status, expected 1; standard error: $(cat "$E2E_TMP/stderr")"
    grep -qxF "Molvendra cannot open its window: $reason." "$E2E_TMP/stderr" ||
        fail "$what: standard error lacks the reason \"$reason\": $(cat "$E2E_TMP/stderr")"
    ok "$what: exit code 1, \"$(grep 'cannot open its window' "$E2E_TMP/stderr")\""
done
