#!/usr/bin/env bash
# `cmake --install --prefix ~/.local`, whose bin folder is not on PATH, and the menu's way of
# starting the program by its desktop entry's name: gtk-launch molvendra opens the window. The home
# folder's name has a space, which the entry's Exec must quote.
# Then the README's way to undo it takes every installed file away again.
# Usage: install_local.sh BUILD_DIR
. "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
home="$E2E_TMP/a home"

# The install writes its list of files into the build folder: a user's own list is put back.
manifest="$build/install_manifest.txt"
if [ -f "$manifest" ]; then
    cp -p "$manifest" "$E2E_TMP/users_manifest"
    trap 'mv -f "$E2E_TMP/users_manifest" "$manifest"; cleanup' EXIT
else
    trap 'rm -f "$manifest"; cleanup' EXIT
fi

cmake --install "$build" --prefix "$home/.local" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$E2E_TMP/install.log")"
desktop="$home/.local/share/applications/molvendra.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate complains"
ok "installed; $(grep '^Exec=' "$desktop")"
# The program carries the JSON library compiled in: its notice goes with it, and our licence.
notices="$home/.local/share/doc/molvendra"
cmp -s "$root/LICENSE" "$notices/LICENSE" || fail "no LICENSE in $notices"
grep -q "nlohmann" "$notices/nlohmann-json.txt" 2>/dev/null || fail "no notice of the JSON library in $notices"
ok "the licence and the JSON library's notice in $notices"

start_desktop
# The desktop's environment: a PATH without the prefix, no system entry of this name.
env -u XDG_DATA_HOME HOME="$home" XDG_DATA_DIRS="$E2E_TMP/none" PATH=/usr/bin:/bin \
    LANG=C.UTF-8 QT_QPA_PLATFORM=xcb gtk-launch molvendra >"$E2E_TMP/launch.log" 2>&1 ||
    fail "gtk-launch molvendra: $(cat "$E2E_TMP/launch.log")"

launched() {
    LAUNCHED=$(xdotool search --all --onlyvisible --name "^$CAPTION\$" 2>/dev/null | head -1)
    [ -n "$LAUNCHED" ]
}
poll 10 launched || fail "no window \"$CAPTION\" within 10 s of gtk-launch: $(cat "$E2E_TMP/launch.log")"
pid=$(xdotool getwindowpid "$LAUNCHED")
STARTED+=("$pid")
[ "$(readlink "/proc/$pid/exe")" = "$home/.local/bin/Molvendra" ] ||
    fail "the window belongs to $(readlink "/proc/$pid/exe")"
ok "gtk-launch molvendra started $home/.local/bin/Molvendra"

wait_window "$pid"
[ "$(wm_class_name_of "$WIN")" = "$(sed -n 's/^StartupWMClass=//p' "$desktop")" ] ||
    fail "the window's class \"$(wm_class_name_of "$WIN")\" is not the entry's $(grep '^StartupWMClass=' "$desktop")"
ok "the window's class is the entry's StartupWMClass, $(wm_class_name_of "$WIN")"
close_window "$WIN"
# Not our child: its end is seen, its exit code is the launcher's business.
poll 5 ended "$pid" || fail "the program still runs after its window was closed"
ok "closed"

# The README's undo command, run on this build folder's list.
undo=$(grep -m1 "^xargs .*build/install_manifest.txt" "$root/README.md") || fail "the README gives no way to undo the install"
undo=${undo//build\/install_manifest.txt/\"$manifest\"}
eval "$undo" || fail "$undo failed"
left=$(find "$home/.local" -type f; while IFS= read -r file || [ -n "$file" ]; do [ ! -e "$file" ] || echo "$file"; done <"$manifest")
[ -z "$left" ] || fail "left after \"$undo\": $left"
ok "the README's $(grep -m1 '^xargs' "$root/README.md") removed all $(grep -c "" "$manifest") installed files"
