#!/usr/bin/env bash
# Makes the Wine prefix that every Windows test starts from a copy of: Wine's fresh set-up (5-15 s)
# and the classic look (classic-look.reg). Does nothing when the prefix is already made; several
# callers at once wait for the first. Usage: wine-prefix.sh DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix=$(realpath -m "$1")
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -e "$prefix/.molvendra-ready" ] && exit 0

. "$here/wine-env.sh"
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$prefix"
export WINEPREFIX=$prefix
# The folder the wine server makes for its socket, which it leaves behind, goes with this one.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# Without the .NET and HTML engines, which Wine would otherwise offer to download into the prefix.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree=d;mshtml=d" wineboot -i
wine reg import "$(winepath -w "$here/classic-look.reg")"
wineserver -w
touch "$prefix/.molvendra-ready"
