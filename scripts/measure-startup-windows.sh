#!/usr/bin/env bash
# Start-up of the Windows build under Wine against the Qt build natively, on Xvfb with openbox: the
# time from starting the program to its window being mapped on the X server, taken from outside the
# same way for both, with the wine server already running (as it is once any Windows program runs).
# Medians over RUNS runs per program (default 10) after one warm-up run each.
#   BUILD_DIR build directory (default build); the Windows build in its windows/ folder
#   (scripts/build-windows.sh), Wine's prefix in windows/wineprefix (tests/windows/wine-prefix.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${BUILD_DIR:-build}")
runs=${RUNS:-10}
tests/windows/wine-prefix.sh "$build/windows/wineprefix"
set +e
. tests/windows/wine-lib.sh
start_wine "$build/windows/wineprefix"
set_decimal_symbol ","

mapped() {
    xwininfo -name "$CAPTION" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# one_run COMMAND...: milliseconds from the start to the mapped window; the window is then closed.
one_run() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" 2>/dev/null &
    local pid=$!
    until mapped; do :; done
    t1=$(date +%s%N)
    wmctrl -c "$CAPTION"
    wait "$pid"
    echo $(((t1 - t0) / 1000000))
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A program=([windows-i686]="wine $build/windows/i686/src/app/Molvendra.exe"
    [windows-x86_64]="wine $build/windows/x86_64/src/app/Molvendra.exe"
    [qt-native]="env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb $build/src/app/Molvendra")
for name in windows-i686 windows-x86_64 qt-native; do
    # shellcheck disable=SC2086  # the command's words
    one_run ${program[$name]} >/dev/null
    times=()
    for ((i = 0; i < runs; i++)); do
        # shellcheck disable=SC2086
        times+=("$(one_run ${program[$name]})")
    done
    printf '%-15s median %4s ms   (%s)\n' "$name" "$(printf '%s\n' "${times[@]}" | median)" "${times[*]}"
done
