#!/usr/bin/env bash
# Builds Molvendra for Windows with Debian's mingw-w64: the program for i686 (32-bit, the original's
# form) and for x86_64, each with the Windows test programs; then the installer of the 32-bit program
# and a zip of the bare executables. Installs what it needs, and prints where the files landed.
#   BUILD_DIR          the build folder whose windows/ subfolder it fills (default build)
#   WINDOWS_BUILD_DIR  that folder itself (default $BUILD_DIR/windows)
#   MOLVENDRA_WERROR   ON: compiler warnings are errors, as CI builds (default OFF)
# The build's output goes to a log in that folder, shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-packages.sh
scripts/install-missing.sh cmake make "${windows_packages[@]}"

out=$(realpath -m "${WINDOWS_BUILD_DIR:-${BUILD_DIR:-build}/windows}")
mkdir -p "$out"
log=$out/build.log
: >"$log"
step() {
    "$@" >>"$log" 2>&1 || { tail -50 "$log"; echo "failed: $*" >&2; exit 1; }
}

for arch in i686 x86_64; do
    step cmake -S . -B "$out/$arch" --toolchain "$PWD/cmake/toolchain-$arch-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DMOLVENDRA_WERROR="${MOLVENDRA_WERROR:-OFF}"
    step cmake --build "$out/$arch" -j"$(nproc)"
done

# The installer of the 32-bit program, and a zip of both executables. Every build of one commit
# gives the same bytes: the installer stores no file times, and the zip holds its entries in one
# order, with the time of the last commit (or SOURCE_DATE_EPOCH), fixed permissions and no extra
# attributes of this machine.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
step makensis -V2 -DPROGRAM="$out/i686/src/app/Molvendra.exe" -DICON="$PWD/src/app/MAINICON.ico" \
    -DOUTFILE="$out/Molvendra-Setup.exe" installer/Molvendra.nsi
zipdir=$(mktemp -d)
trap 'rm -rf "$zipdir"' EXIT
mkdir -p "$zipdir/Molvendra/32-bit" "$zipdir/Molvendra/64-bit"
cp "$out/i686/src/app/Molvendra.exe" "$zipdir/Molvendra/32-bit/"
cp "$out/x86_64/src/app/Molvendra.exe" "$zipdir/Molvendra/64-bit/"
chmod -R u=rwX,go=rX "$zipdir/Molvendra"
find "$zipdir/Molvendra" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out/Molvendra-windows.zip"
# zip writes local times: in UTC they are the same everywhere.
(cd "$zipdir" && find Molvendra | LC_ALL=C sort | step env TZ=UTC zip -q -X -@ "$out/Molvendra-windows.zip")

landed=("$out/i686/src/app/Molvendra.exe" "$out/x86_64/src/app/Molvendra.exe" "$out/Molvendra-Setup.exe"
    "$out/Molvendra-windows.zip")

for f in "${landed[@]}"; do
    printf '%9d  %s\n' "$(stat -c %s "$f")" "$f"
done
