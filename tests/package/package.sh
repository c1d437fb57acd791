#!/usr/bin/env bash
# The Debian package as a user gets it, as scripts/package.sh built it (lintian included): its files,
# its dependencies, its desktop entry and metainfo, and the unpacked program opening its window on
# an X server of its own and ending with exit code 0 when that is closed.
# Usage: package.sh FOLDER   (where scripts/package.sh put the package: the build preset `package`)
. "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1

debs=("$folder"/molvendra_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package in $folder: build it with cmake --build --preset package"
ok "package $deb"
# The package build runs the money test (dh_auto_test), which needs no display.
grep -Eq 'Test +#[0-9]+: tst_money \.+ +Passed' "$(dirname "$deb")/build.log" ||
    fail "the package build did not pass the money test: $(grep -A3 'dh_auto_test' "$(dirname "$deb")/build.log")"
ok "the package build passed the money test"
# package.sh fails on lintian's errors and warnings; this says so should its options change.
! grep -q '^[EW]: ' "$(dirname "$deb")/lintian.txt" || fail "lintian: $(grep '^[EW]: ' "$(dirname "$deb")/lintian.txt")"
ok "lintian: no error, no warning ($(grep -c '^[IPX]: ' "$(dirname "$deb")/lintian.txt") other tags)"

# --- the files -----------------------------------------------------------------------------------
expected="usr/games/Molvendra
usr/share/applications/molvendra.desktop
usr/share/doc/molvendra/changelog.gz
usr/share/doc/molvendra/copyright
usr/share/icons/hicolor/128x128/apps/molvendra.png
usr/share/icons/hicolor/16x16/apps/molvendra.png
usr/share/icons/hicolor/24x24/apps/molvendra.png
usr/share/icons/hicolor/256x256/apps/molvendra.png
usr/share/icons/hicolor/32x32/apps/molvendra.png
usr/share/icons/hicolor/48x48/apps/molvendra.png
usr/share/icons/hicolor/64x64/apps/molvendra.png
usr/share/icons/hicolor/scalable/apps/molvendra.svg
usr/share/man/man6/Molvendra.6.gz
usr/share/metainfo/example.molvendra.Molvendra.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "package files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files"))"
ok "$(wc -l <<<"$files") files, as expected"

unpacked="$E2E_TMP/root"
dpkg-deb -x "$deb" "$unpacked"
[ -x "$unpacked/usr/games/Molvendra" ] || fail "the program is not executable"
"$(dirname "$0")/hardening.sh" "$unpacked/usr/games/Molvendra" >"$E2E_TMP/hardening.log" 2>&1 ||
    fail "the package's program is not hardened: $(cat "$E2E_TMP/hardening.log")"
ok "the package's program is hardened"
# The folder it was built in leaves no trace, in the program (the JSON library's assertions name
# its headers, which the build copies) or in its debug symbols, whatever that folder's path: Debian's
# own map of it is left out for a path with a space or an "ä", which debian/rules then makes up for.
# Built in a plain path, this also checks that the build passed the map of its own. Two builds in
# such folders, compared: scripts/check-reproducible.sh deb.
built_in=$(cd "$(dirname "$deb")" && pwd)/molvendra-$(dpkg-deb -f "$deb" Version)
grep -qF -- "-ffile-prefix-map=$built_in=." "$(dirname "$deb")/build.log" ||
    fail "the package's compiler was not told to map $built_in"
dpkg-deb -x "$(dirname "$deb")"/molvendra-dbgsym_*.deb "$E2E_TMP/dbgsym"
traces=$( (strings "$unpacked/usr/games/Molvendra"; readelf --debug-dump=info,line \
    "$E2E_TMP"/dbgsym/usr/lib/debug/.build-id/*/*.debug 2>/dev/null) | grep -cF -- "$built_in")
[ "$traces" -eq 0 ] || fail "$traces strings of the program and its debug symbols name $built_in"
ok "no trace of the folder it was built in"
for size in 16 24 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$unpacked/usr/share/icons/hicolor/${size}x$size/apps/molvendra.png")
    [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done
ok "icons at their sizes"
# The man page renders without a complaint.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man6/Molvendra.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man page: $man_warnings"
ok "man page renders cleanly"

# The notices of what the program carries compiled in: nlohmann-json, with its copyright and licence.
copyright="$unpacked/usr/share/doc/molvendra/copyright"
stanza=$(awk '/^Files: nlohmann\/\*$/, /^$/' "$copyright")
grep -q '^Copyright: 2013-2022 Niels Lohmann$' <<<"$stanza" && grep -q '^License: MIT$' <<<"$stanza" &&
    grep -q '^ Permission is hereby granted' "$copyright" || fail "the copyright file lacks nlohmann-json's stanza: $stanza"
ok "the copyright file carries nlohmann-json's stanza"

# --- the dependencies ----------------------------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-liberation libqt6widgets6 libqt6gui6; do
    [[ ", $depends," == *", $dependency "[,\(]* || ", $depends," == *", $dependency,"* ]] ||
        fail "Depends lacks $dependency: $depends"
done
ok "Depends: $depends"

# --- desktop entry and metainfo --------------------------------------------------------------------
desktop="$unpacked/usr/share/applications/molvendra.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate complains"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = /usr/games/Molvendra ] || fail "Exec=$(entry Exec)"
[ "$(entry StartupWMClass)" = Molvendra ] || fail "StartupWMClass=$(entry StartupWMClass)"
[ "$(entry Icon)" = molvendra ] || fail "Icon=$(entry Icon)"
ok "desktop entry: Exec=$(entry Exec), StartupWMClass=$(entry StartupWMClass)"

metainfo="$unpacked/usr/share/metainfo/example.molvendra.Molvendra.metainfo.xml"
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $validation"
! grep -q '^[EW]: ' <<<"$validation" || fail "appstreamcli: $validation"
xml() { python3 -c 'import sys, xml.etree.ElementTree as t; print("\n".join((e.text or "").strip() for e in t.parse(sys.argv[1]).findall(sys.argv[2])))' "$metainfo" "$1"; }
[ "$(xml 'launchable[@type="desktop-id"]')" = molvendra.desktop ] || fail "launchable: $(xml launchable)"
[ "$(xml project_license)" = "$(sed -n 's/^License: //p' "$unpacked/usr/share/doc/molvendra/copyright" | head -1)" ] ||
    fail "metainfo licence $(xml project_license) is not the copyright file's"
[ -n "$(xml description/p)" ] && [ -n "$(xml summary)" ] || fail "summary or description missing"
for shot in $(xml screenshots/screenshot/image); do
    [ -f "$root/docs/$(basename "$shot")" ] || fail "screenshot $shot is none of docs/"
done
[ "$(xml screenshots/screenshot/image | wc -l)" = 2 ] || fail "screenshots: $(xml screenshots/screenshot/image)"
ok "metainfo valid, for molvendra.desktop, with both screenshots"

# --- the unpacked program ------------------------------------------------------------------------
start_desktop
start_program "$unpacked/usr/games/Molvendra"
wait_window "$APP_PID"
[ "$(wm_class_of "$WIN")" = '"Molvendra", "Molvendra"' ] || fail "WM_CLASS is $(wm_class_of "$WIN")"
ok "window \"$CAPTION\" of application Molvendra"
# A desktop finds the window's menu entry by its class.
[ "$(wm_class_name_of "$WIN")" = "$(entry StartupWMClass)" ] ||
    fail "the window's class \"$(wm_class_name_of "$WIN")\" is not the entry's StartupWMClass \"$(entry StartupWMClass)\""
ok "the window's class is the entry's StartupWMClass"
close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"

# The size the manual page gives is the window's, also on a screen of more pixels per inch.
man_size=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$unpacked/usr/share/man/man6/Molvendra.6.gz" 2>/dev/null |
    sed -En 's/.*The +window, +its +frame +included, +opens +([0-9]+) +× +([0-9]+) +pixels.*/\1x\2/p')
[ -n "$man_size" ] || fail "the manual page gives no size of the window"
MOLVENDRA_SCREEN_DPI=144 start_desktop
start_program "$unpacked/usr/games/Molvendra"
wait_window "$APP_PID"
# Its outer size, frame included, as the layout gives it.
outer=$(outer_geometry "$WIN")
[ "${outer#* }" = "$man_size" ] || fail "at 144 dpi the window opens ${outer#* }, the manual page says $man_size"
ok "at 144 dpi the window opens ${outer#* }, as the manual page says"
close_window "$WIN"
expect_exit "$APP_PID" 0 5
