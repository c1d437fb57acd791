#!/usr/bin/env bash
# An error while the window is created (its layout names a control the window class does not have)
# opens no machine window: a task-modal "Application Error" box with the stop icon and OK names the
# error's class and message, standard error says the same, and once the box is dismissed the program
# ends with exit code 1.
# Usage: broken_layout.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
CLIENT=$build/tests/windows/window_reader.exe

start_wine "$2"
start_windows_program "$build/tests/Molvendra_brokenlayout.exe"
read_box "Application Error"
JQ_SHOW=$BOX
expect_json "an \"Application Error\" box names the error's class and the unknown member, with OK alone" \
    "$BOX"' | .class == "#32770" and (.text | length) == 1 and (.text[0] | test("^Exception EComponentError in module Molvendra_brokenlayout\\.\\n.*B_Unknown")) and .buttons == ["OK"]'
poll "$WAIT_SECONDS" box_icon_is_stop || fail "the box shows no stop icon"
ok "with the stop icon"
read_windows "$CLIENT" --process Molvendra_brokenlayout.exe
# shellcheck disable=SC2034  # expect_json shows it
JQ_SHOW='[.windows[] | {title, class, visible}]'
expect_json "no machine window shown" '[.windows[] | select(.visible and .title == "'"$CAPTION"'")] == []'
grep -q 'B_Unknown' <(stderr_of "$APP_PID") || fail "standard error does not name the unknown member: $(stderr_of "$APP_PID")"
ok "standard error: $(grep 'B_Unknown' <(stderr_of "$APP_PID"))"

running "$APP_PID" || fail "the program ended before its box was dismissed"
activate "$(xdotool search --name '^Application Error$' | head -n 1)"
xdotool key Return
expect_exit "$APP_PID" 1 "$WAIT_SECONDS"
ok "box dismissed with Return: exit code 1"
