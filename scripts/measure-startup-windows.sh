#!/usr/bin/env bash
# Start-up of the Windows build under Wine against the same window written in plain Win32
# (tests/windows/plain_window.cpp: the eighteen standard controls in Arial and nothing else), on
# Xvfb with openbox: the time from starting a program to its window being mapped on the X server,
# taken from outside the same way for both, with the wine server already running (as it is once
# any Windows program runs). The two are started by turns, RUNS times each (default 18) after one
# warm-up run each, and the medians and their ratio printed, for the 32-bit build and then the
# 64-bit one; then the Qt build natively, where it is built.
#   BUILD_DIR build directory (default build); the Windows build in its windows/ folder
#   (scripts/build-windows.sh), Wine's prefix in windows/wineprefix (tests/windows/wine-prefix.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${BUILD_DIR:-build}")
runs=${RUNS:-18}
tests/windows/wine-prefix.sh "$build/windows/wineprefix"
set +e
. tests/windows/wine-lib.sh
start_wine "$build/windows/wineprefix"
set_decimal_symbol ","

mapped() {
    xwininfo -name "$CAPTION" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# one_run COMMAND...: milliseconds from the start to the mapped window; the window is then closed.
# A window that does not show within WAIT_SECONDS ends the measurement.
one_run() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" 2>/dev/null &
    local pid=$!
    until mapped; do
        (($(date +%s%N) - t0 < WAIT_SECONDS * 1000000000)) || fail "no window \"$CAPTION\" from $*"
    done
    t1=$(date +%s%N)
    wmctrl -c "$CAPTION"
    wait "$pid"
    echo $(((t1 - t0) / 1000000))
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
report() {
    printf '%-22s median %4s ms   (%s)\n' "$1" "$(printf '%s\n' "${@:2}" | median)" "${*:2}"
}

for arch in i686 x86_64; do
    for f in "$build/windows/$arch/tests/windows/plain_window.exe" "$build/windows/$arch/src/app/Molvendra.exe"; do
        [ -e "$f" ] || fail "no $f: scripts/build-windows.sh builds it"
    done
    plain=(wine "$build/windows/$arch/tests/windows/plain_window.exe")
    program=(wine "$build/windows/$arch/src/app/Molvendra.exe")
    one_run "${plain[@]}" >/dev/null
    one_run "${program[@]}" >/dev/null
    plain_times=() program_times=()
    for ((i = 0; i < runs; i++)); do
        plain_times+=("$(one_run "${plain[@]}")")
        program_times+=("$(one_run "${program[@]}")")
    done
    report "plain-win32-$arch" "${plain_times[@]}"
    report "windows-$arch" "${program_times[@]}"
    p=$(printf '%s\n' "${plain_times[@]}" | median)
    m=$(printf '%s\n' "${program_times[@]}" | median)
    awk -v m="$m" -v p="$p" -v a="$arch" 'BEGIN { printf "ratio-%-16s %.2f x the plain Win32 window\n", a, m / p }'
done

qt=$build/src/app/Molvendra
if [ -x "$qt" ]; then
    qt_run=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$qt")
    one_run "${qt_run[@]}" >/dev/null
    times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$(one_run "${qt_run[@]}")")
    done
    report qt-native "${times[@]}"
fi
