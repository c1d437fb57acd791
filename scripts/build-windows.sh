#!/usr/bin/env bash
# Builds Molvendra for Windows with Debian's mingw-w64 (the presets windows-i686 and windows-x86_64):
# the program for i686 (32-bit, the original's form) with its installer, and for x86_64, each with
# the Windows test programs; then a zip of the bare executables. Installs what it needs, and prints
# where the files landed.
#   MOLVENDRA_WERROR   ON: compiler warnings are errors, as CI builds (default OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-packages.sh
scripts/install-missing.sh cmake make "${windows_packages[@]}"
scripts/build.sh windows-i686 windows-x86_64 >/dev/null
out=$PWD/build/windows
step() {
    "$@" >"$out/zip.log" 2>&1 || { cat "$out/zip.log"; echo "failed: $*" >&2; exit 1; }
}

# A zip of both executables.
zipdir=$(mktemp -d)
trap 'rm -rf "$zipdir"' EXIT
mkdir -p "$zipdir/Molvendra/32-bit" "$zipdir/Molvendra/64-bit"
cp "$out/i686/src/app/Molvendra.exe" "$zipdir/Molvendra/32-bit/"
cp "$out/x86_64/src/app/Molvendra.exe" "$zipdir/Molvendra/64-bit/"
rm -f "$out/Molvendra-windows.zip"
(cd "$zipdir" && step zip -q -X -r "$out/Molvendra-windows.zip" Molvendra)

landed=("$out/i686/src/app/Molvendra.exe" "$out/x86_64/src/app/Molvendra.exe" "$out/i686/Molvendra-Setup.exe"
    "$out/Molvendra-windows.zip")

for f in "${landed[@]}"; do
    printf '%9d  %s\n' "$(stat -c %s "$f")" "$f"
done
