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
[ "$outer" = "$DESIGNED" ] ||
    fail "outer frame at $outer (client $CX,$CY ${CW}x$CH, extents $FL,$FR,$FT,$FB), expected $DESIGNED"
ok "outer frame at $outer"

[ "$(wm_class_of "$WIN")" = '"Molvendra", "Molvendra"' ] || fail "WM_CLASS is $(wm_class_of "$WIN")"
ok "WM_CLASS carries the application title"

# Every size of the icon that the package ships, each with the pixels it ships: the 32-pixel one is
# the program's icon resource, the others are the PNGs of the desktop's icon theme. The window shows
# its first frame with the sizes up to 48 pixels and gets the larger ones right after it.
app=$(cd "$(dirname "$0")/../../src/app" && pwd)
for size in 16 24 32 48 64 128 256; do
    if [ "$size" = 32 ]; then shipped="ico:$app/MAINICON.ico"; else shipped="$app/icons/molvendra-$size.png"; fi
    convert "$shipped" -depth 8 "rgba:$E2E_TMP/shipped-$size" || fail "cannot read $shipped"
done
# Sets sizes to the sizes _NET_WM_ICON holds, or to what is missing or differs.
icon_as_shipped() {
    xprop -id "$WIN" -notype -len 100000000 -f _NET_WM_ICON 32c _NET_WM_ICON >"$E2E_TMP/icon"
    sizes=$(python3 - "$E2E_TMP" 2>&1 <<'PY'
import sys
tmp = sys.argv[1]
# "_NET_WM_ICON = width, height, ARGB..., width, height, ARGB..."
values = [int(v) for v in open(tmp + '/icon').read().partition('=')[2].replace(',', ' ').split()]
icons, at = {}, 0
while at + 2 <= len(values):
    width, height = values[at:at + 2]
    icons.setdefault(width, (height, values[at + 2:at + 2 + width * height]))
    at += 2 + width * height
for size in (16, 24, 32, 48, 64, 128, 256):
    if size not in icons:
        sys.exit(f'no {size} x {size} image, only {sorted(icons)}')
    height, argb = icons[size]
    rgba = open(f'{tmp}/shipped-{size}', 'rb').read()
    for i in range(size * size):
        r, g, b, a = rgba[4 * i:4 * i + 4]
        shown = argb[i] if i < len(argb) else None
        # A transparent pixel has no colour to compare.
        if height != size or shown is None or shown >> 24 != a or (a and shown & 0xFFFFFF != r << 16 | g << 8 | b):
            sys.exit(f'the {size} x {size} image differs from the shipped one at pixel {i % size},{i // size}')
print(' '.join(str(size) for size in sorted(icons)))
PY
)
}
poll "$WAIT_SECONDS" icon_as_shipped || fail "_NET_WM_ICON: $sizes"
ok "_NET_WM_ICON holds the icon at $sizes pixels, as shipped"

expect_shown "$WIN" "at start" CREDIT_BOX "0,00 €"
is_highlighted "$WIN" "$CREDIT_BOX" || fail "the credit box's text is not selected at start"
ok "the credit box holds the focus with its text selected"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
