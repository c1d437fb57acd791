#!/usr/bin/env bash
# The application title comes from the program file's name: without its folder, cut before the
# first full stop, every character after the first lower-cased. The desktop groups the window by
# it (WM_CLASS); the window's caption stays "Molvendraautomat".
# Usage: title.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# file name -> title
cases=(
    "AUTOMAT.EXE Automat"
    "automat.neu.exe automat"
    "mOLVENDRA molvendra"
)

start_desktop
for case in "${cases[@]}"; do
    read -r name title <<<"$case"
    # The program takes its name from its own file, so a link would not do: a copy.
    mkdir "$E2E_TMP/$name.dir"
    cp "$program" "$E2E_TMP/$name.dir/$name"
    start_program "$E2E_TMP/$name.dir/$name"
    wait_window "$APP_PID"
    [ "$(wm_class_of "$WIN")" = "\"$title\", \"$title\"" ] ||
        fail "$name: WM_CLASS is $(wm_class_of "$WIN"), expected \"$title\""
    [ "$(xprop -id "$WIN" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" ] ||
        fail "$name: caption $(xprop -id "$WIN" _NET_WM_NAME)"
    close_window "$WIN"
    expect_exit "$APP_PID" 0 3
    ok "$name: application \"$title\", caption \"$CAPTION\""
done
