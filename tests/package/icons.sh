#!/usr/bin/env bash
# The icons in the source tree are what scripts/make-icon.py draws from its one picture: the window
# icon and its other sizes byte for byte, the SVG as text, every PNG pixel for pixel.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$root/scripts/make-icon.py" "$out" >/dev/null || fail "make-icon.py failed"
cmp "$out/MAINICON.ico" "$root/src/app/MAINICON.ico" || fail "MAINICON.ico is not what the script draws"
[ "$(stat -c %s "$out/MAINICON.ico")" = 766 ] || fail "MAINICON.ico is $(stat -c %s "$out/MAINICON.ico") bytes, not 22 + 744"
cmp "$out/icons/molvendra.svg" "$root/src/app/icons/molvendra.svg" || fail "molvendra.svg is not what the script draws"
for size in 16 24 32 48 64 128 256; do
    png=icons/molvendra-$size.png
    [ -f "$root/src/app/$png" ] || fail "no $png"
    diff=$(compare -metric AE "$out/$png" "$root/src/app/$png" null: 2>&1)
    [ "$diff" = 0 ] || fail "$png differs from the script's in $diff pixels"
done
cmp "$out/icons/molvendra.ico" "$root/src/app/icons/molvendra.ico" || fail "icons/molvendra.ico is not what the script draws"
# At 32 pixels the PNG is the window icon's picture.
diff=$(compare -metric AE "ico:$out/MAINICON.ico" "$root/src/app/icons/molvendra-32.png" null: 2>&1)
[ "$diff" = 0 ] || fail "the 32 x 32 PNG differs from MAINICON.ico in $diff pixels"
echo "ok: MAINICON.ico, molvendra.svg, 7 PNGs and the window's other sizes are the script's"
