#!/usr/bin/env bash
# Start-up of the Windows build under Wine against the same window written in plain Win32
# (tests/windows/plain_window.cpp: the eighteen standard controls in Arial and nothing else), on
# Xvfb with openbox: the time from starting a program to its window being painted, every control
# drawn and the focus in place, taken from outside the same way for both (scripts/window-times.py),
# with the wine server already running (as it is once any Windows program runs). A window is
# mapped before the program has painted it, so the time to the map alone would leave out what each
# program does after its ShowWindow; it is printed beside. Each program's settled look is recorded
# in one warm-up run of its own, and each run then waits until the window shows it. The two are
# started by turns, RUNS times each (default 18), and the medians printed with the median of the
# ratios of each pair of runs, for the 32-bit build and then the 64-bit one; then the Qt build
# natively, where it is built. The wine-server requests of each start to its painted window are
# counted as well, 32- and 64-bit (below).
#   BUILD_DIR build directory (default build); the Windows build in its windows/ folder
#   (scripts/build-windows.sh), Wine's prefix in windows/wineprefix (tests/windows/wine-prefix.sh).
#   REQUESTS_ONLY=1 counts the wine-server requests alone: no timed runs, no Qt build.
#   --write-docs  also writes the figures into its section of docs/measurements.md (not with
#                 REQUESTS_ONLY=1, which leaves the times out)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/measurements.sh
measurements_options "$@"
build=$(realpath "${BUILD_DIR:-build}")
runs=${RUNS:-18}
tests/windows/wine-prefix.sh "$build/windows/wineprefix"
set +e
. tests/windows/wine-lib.sh
start_wine "$build/windows/wineprefix"
set_decimal_symbol ","

# The recorded looks and the times, removed with the harness's own folder.
looks=$E2E_TMP
# record NAME COMMAND...: a warm-up run that records the look the window settles in.
record() {
    local name=$1
    shift
    scripts/window-times.py record "$CAPTION" "$looks/$name" -- "$@" >/dev/null || fail "no look of $name recorded"
}
# one_run NAME COMMAND...: "MAPPED PAINTED", milliseconds from the start.
one_run() {
    local name=$1
    shift
    scripts/window-times.py time "$CAPTION" "$looks/$name" -- "$@" || fail "no time from $name"
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# report NAME FILE: the medians of a file of "MAPPED PAINTED" lines, and the painted times.
report() {
    printf '%-22s painted median %5s ms, mapped %5s ms   (%s)\n' "$1" "$(cut -d' ' -f2 "$2" | median)" \
        "$(cut -d' ' -f1 "$2" | median)" "$(cut -d' ' -f2 "$2" | tr '\n' ' ' | sed 's/ $//')"
}
# ratio ARCH COLUMN: the median ratio of the program's runs to the plain program's, COLUMN 1 the
# times to the map, 2 to the painted window. The machine's speed drifts from run to run, the two
# programs' alike: each run of the program is set against the plain one's just before it.
ratio() {
    paste -d' ' "$looks/plain-$1.times" "$looks/windows-$1.times" | awk -v c="$2" '{ print $(c + 2) / $c }' | median
}

for arch in i686 x86_64; do
    for f in "$build/windows/$arch/tests/windows/plain_window.exe" "$build/windows/$arch/src/app/Molvendra.exe"; do
        [ -e "$f" ] || fail "no $f: scripts/build-windows.sh builds it"
    done
    plain=(wine "$build/windows/$arch/tests/windows/plain_window.exe")
    program=(wine "$build/windows/$arch/src/app/Molvendra.exe")
    record "plain-$arch" "${plain[@]}"
    record "windows-$arch" "${program[@]}"
    [ "${REQUESTS_ONLY:-}" != 1 ] || continue
    for ((i = 0; i < runs; i++)); do
        one_run "plain-$arch" "${plain[@]}" >>"$looks/plain-$arch.times"
        one_run "windows-$arch" "${program[@]}" >>"$looks/windows-$arch.times"
    done
    report "plain-win32-$arch" "$looks/plain-$arch.times"
    report "windows-$arch" "$looks/windows-$arch.times"
    printf 'ratio-%-16s %.2f x the plain Win32 window, painted (mapped: %.2f x)\n' "$arch" "$(ratio "$arch" 2)" \
        "$(ratio "$arch" 1)"
    printf '| %s | %.1f ms (%s to %s) | %.1f ms (%s to %s) | %.2f times | %.2f times |\n' "$arch" \
        "$(cut -d' ' -f2 "$looks/windows-$arch.times" | median)" \
        "$(cut -d' ' -f2 "$looks/windows-$arch.times" | sort -n | head -1)" \
        "$(cut -d' ' -f2 "$looks/windows-$arch.times" | sort -n | tail -1)" \
        "$(cut -d' ' -f2 "$looks/plain-$arch.times" | median)" \
        "$(cut -d' ' -f2 "$looks/plain-$arch.times" | sort -n | head -1)" \
        "$(cut -d' ' -f2 "$looks/plain-$arch.times" | sort -n | tail -1)" \
        "$(ratio "$arch" 2)" "$(ratio "$arch" 1)" >>"$looks/rows"
done

# Wine-server requests from the start to the painted window (bench/wine_requests.py), the same for
# the same program whatever else the machine does: the server is started again with its request
# trace on, one warm-up run of each, then the median of three counts. Goal: the program <= 1.02x
# the plain Win32 window.
trace=$looks/server-trace
kill -INT "$WINE_SERVER_PID"
wait "$WINE_SERVER_PID" 2>/dev/null
wineserver -f -p30 -d1 2>"$trace" &
WINE_SERVER_PID=$!
poll "$WAIT_SECONDS" test -S "/proc/$WINE_SERVER_PID/cwd/socket" || fail "the wine server does not start again"
# requests NAME COMMAND...: the requests of one start, counted in the trace from where it stood.
requests() {
    local name=$1 offset
    shift
    offset=$(stat -c %s "$trace")
    one_run "$name" "$@" >/dev/null
    python3 bench/wine_requests.py "$trace" "$offset" "${@: -1}"
}
for arch in i686 x86_64; do
    plain=(wine "$build/windows/$arch/tests/windows/plain_window.exe")
    program=(wine "$build/windows/$arch/src/app/Molvendra.exe")
    # A trace in which no painted window is found counts nothing: said, and the next build goes on.
    if ! requests "plain-$arch" "${plain[@]}" >/dev/null || ! requests "windows-$arch" "${program[@]}" >/dev/null; then
        echo "requests-$arch: not counted, no painted window found in the server's trace" >&2
        continue
    fi
    p=$(for i in 1 2 3; do requests "windows-$arch" "${program[@]}"; done | median)
    q=$(for i in 1 2 3; do requests "plain-$arch" "${plain[@]}"; done | median)
    awk -v a="$arch" -v p="$p" -v q="$q" 'BEGIN {
        printf "requests-%-13s program %6d | plain Win32 %6d %5.3fx <= 1.02x %s\n", a, p, q, p / q, p / q <= 1.02 ? "PASS" : "OVER"
    }'
    awk -v a="$arch" -v p="$p" -v q="$q" 'BEGIN {
        printf "%s %d against %d%s, **%.3f times**", a == "i686" ? "32-bit" : "64-bit", p, q, a == "i686" ? " for the plain Win32 window" : "", p / q
    }' >>"$looks/requests"
    echo >>"$looks/requests"
done

qt=$build/src/app/Molvendra
if [ -x "$qt" ] && [ "${REQUESTS_ONLY:-}" != 1 ]; then
    qt_run=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$qt")
    record qt "${qt_run[@]}"
    for ((i = 0; i < runs; i++)); do
        one_run qt "${qt_run[@]}" >>"$looks/qt.times"
    done
    report qt-native "$looks/qt.times"
fi

[ "$write_docs" = 1 ] && [ "${REQUESTS_ONLY:-}" != 1 ] || exit 0
page=$looks/page
kib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%d KiB", b / 1024 + 0.5 }'; }
{
    measurements_machine
    echo
    printf 'The 32-bit program is %s and the 64-bit one %s' "$(kib "$build/windows/i686/src/app/Molvendra.exe")" \
        "$(kib "$build/windows/x86_64/src/app/Molvendra.exe")"
    if [ -e "$build/windows/i686/Molvendra-Setup.exe" ]; then
        printf ', the installer %s' "$(kib "$build/windows/i686/Molvendra-Setup.exe")"
    fi
    echo '.'
    echo
    echo "The window painted, every control drawn and the focus in place, under Wine with its server"
    echo "running, against the plain Win32 window: medians of $runs runs of each by turns (fastest to"
    echo "slowest), and the median of the ratios of each run to the plain program's run before it:"
    echo
    echo "| build | the program | plain Win32 | ratio, painted | ratio, mapped |"
    echo "|---|---|---|---|---|"
    cat "$looks/rows"
    if [ -s "$looks/qt.times" ]; then
        echo
        echo "The Qt build natively on the same X server: painted after $(cut -d' ' -f2 "$looks/qt.times" | median) ms (median)."
    fi
    if [ -s "$looks/requests" ]; then
        echo
        echo "Wine-server requests from the start to the painted window, medians of three:"
        paste -sd';' "$looks/requests" | sed 's/;/; /g; s/$/, where the goal is 1.02./'
    fi
} >"$page"
write_measurements measure-startup-windows.sh "$page"
