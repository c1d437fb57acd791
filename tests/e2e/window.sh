#!/usr/bin/env bash
# The window as it opens: its caption, its frame's place and size on the screen, the name the
# desktop groups it by, its icon, and the credit box's initial text.
# Usage: window.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

start_desktop
start_program "$program"
wait_window "$APP_PID"

[ "$(xprop -id "$WIN" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" ] ||
    fail "caption: $(xprop -id "$WIN" _NET_WM_NAME)"
ok "caption \"$CAPTION\""

# The stored position and size are those of the frame's outer edge.
outer=$(outer_geometry "$WIN")
[ "$outer" = "386,157 512x356" ] ||
    fail "outer frame at $outer (client $CX,$CY ${CW}x$CH, extents $FL,$FR,$FT,$FB), expected 386,157 512x356"
ok "outer frame at $outer"

[ "$(wm_class_of "$WIN")" = '"Molvendra", "Molvendra"' ] || fail "WM_CLASS is $(wm_class_of "$WIN")"
ok "WM_CLASS carries the application title"

xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 icon in _NET_WM_ICON"
ok "32 x 32 icon"

expect_shown "$WIN" "at start" CREDIT_BOX "0,00 €"
is_highlighted "$WIN" "$CREDIT_BOX" || fail "the credit box's text is not selected at start"
ok "the credit box holds the focus with its text selected"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
