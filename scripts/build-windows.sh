#!/usr/bin/env bash
# Builds Molvendra for Windows with Debian's mingw-w64 (the presets windows-i686 and windows-x86_64):
# the program for i686 (32-bit, the build the installer ships) with its installer, and for x86_64,
# each with the Windows test programs; then a zip of the bare executables. Installs what it needs,
# and prints where the files landed.
#   MOLVENDRA_WERROR   ON: compiler warnings are errors, as CI builds (default OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
# Every build of one commit gives the same bytes: the executables carry no time stamp, the
# installer stores no file times, and the zip holds its entries in one order, with the time of the
# last commit (or SOURCE_DATE_EPOCH), fixed permissions and no extra attributes of this machine.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
scripts/build.sh windows-i686 windows-x86_64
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
# The licences and notices of both (notices/parts.txt), which each build writes beside its program.
cp "$out/i686/src/app/NOTICES.txt" "$zipdir/Molvendra/"
chmod -R u=rwX,go=rX "$zipdir/Molvendra"
find "$zipdir/Molvendra" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out/Molvendra-windows.zip"
# zip writes local times: in UTC they are the same everywhere.
(cd "$zipdir" && find Molvendra | LC_ALL=C sort | step env TZ=UTC zip -q -X -@ "$out/Molvendra-windows.zip")

landed=("$out/i686/src/app/Molvendra.exe" "$out/x86_64/src/app/Molvendra.exe" "$out/i686/Molvendra-Setup.exe"
    "$out/Molvendra-windows.zip")

for f in "${landed[@]}"; do
    printf '%9d  %s\n' "$(stat -c %s "$f")" "$f"
done
