#!/usr/bin/env bash
# Start-up time and peak memory of the program against two plain-Qt programs, on the offscreen
# platform and on Xvfb with openbox:
#   baseline (build/bench/molvendra_baseline): the same window, with the program's style, palette and
#     icon, target <= 1.10x;
#   plain (build/bench/molvendra_plain): the same eighteen widgets and nothing else (Qt's default
#     style, no icon), target <= 1.05x to the first frame.
#
# How it measures, the same way for both programs, from outside (neither gets a switch of any kind):
# bench/startup_harness starts the program with Qt's own painting log switched on through the
# environment (QT_LOGGING_RULES=qt.widgets.painting.info=true) and reads its standard error. The
# first "Flushing" line is Qt handing the first painted frame of the window to the platform: that is
# the time to the first frame. Then the window is closed:
#   - on Xvfb by the window manager's close request (wmctrl -c), as a user closes it; the program
#     ends on its own and the time to its exit is taken as well;
#   - offscreen no one outside can close a window, so the program gets SIGTERM right after its
#     first frame: only the time to the first frame counts there.
# Peak RSS is the child's ru_maxrss from wait4; the resident set and its private dirty part
# (smaps_rollup) are read at the first frame, the program held still meanwhile. Runs alternate
# between the programs, after two warm-up runs each that are not counted; medians are printed with
# the ratios. Goal on X: the program's private dirty memory at the first frame within 5 % of the
# plain program's.
# Wall clocks on these machines vary with their load; so the instructions to the first frame are
# counted as well, under callgrind (bench/first_frame_instructions.py), offscreen and on the X
# session, with no log switched on: the same for the same binary whatever else runs (the median of
# three counts each). Goal: the program <= 1.01x the plain program on both.
#   RUNS runs per program and platform (default 20); the programs are the linux preset's, in build/
#   --write-docs  also writes the figures into its section of docs/measurements.md
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/measurements.sh
measurements_options "$@"
build=build
runs=${RUNS:-20}

scripts/build.sh linux:Molvendra,molvendra_baseline,molvendra_plain,molvendra_startup_harness >/dev/null
harness="$build/bench/molvendra_startup_harness"
declare -A exe=([program]="$build/src/app/Molvendra" [baseline]="$build/bench/molvendra_baseline"
  [plain]="$build/bench/molvendra_plain")
# The environment of the test suites (through env: this shell itself has no such locale to switch to).
run() { env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$harness" "$@"; }

results=$(mktemp -d)
# shellcheck source=../tests/x-session.sh
. tests/x-session.sh
cleanup() {
  stop_x_session
  rm -rf "$results"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure PLATFORM CLOSE: fills $results/PLATFORM.{program,baseline,plain} with
# "frame exit rss_at_frame maxrss code rss_rollup private_dirty" (bench/startup_harness.cpp)
measure() {
  local platform=$1 close=$2 i which
  for i in 1 2; do
    for which in program baseline plain; do run "$close" "${exe[$which]}" >/dev/null; done
  done
  for i in $(seq "$runs"); do
    for which in program baseline plain; do
      run "$close" "${exe[$which]}" >>"$results/$platform.$which"
    done
  done
}

# report PLATFORM COLUMN WHAT UNIT PLAIN_TARGET: the program against both baselines; the plain
# program's target is "-" where there is none.
# The medians are kept in medians[PLATFORM.COLUMN.PROGRAM], and a row for the page in $results/rows.
declare -A medians
report() {
  local platform=$1 column=$2 what=$3 unit=$4 plain_target=$5 p b q which
  for which in program baseline plain; do
    medians[$platform.$column.$which]=$(awk -v c="$column" '{ print $c }' "$results/$platform.$which" | median)
  done
  p=${medians[$platform.$column.program]} b=${medians[$platform.$column.baseline]} q=${medians[$platform.$column.plain]}
  awk -v w="$platform $what" -v p="$p" -v b="$b" -v q="$q" -v u="$unit" -v t="$plain_target" 'BEGIN {
    r = p / b; s = p / q
    printf "%-26s program %8.2f %s | baseline %8.2f %s %5.2fx <= 1.10x %s | plain %8.2f %s %5.2fx %s\n", w, p, u, b, u, r, r <= 1.10 ? "PASS" : "OVER", q, u, s, t == "-" ? "" : sprintf("<= %.2fx %s", t, s <= t ? "PASS" : "OVER")
  }'
  awk -v w="${platform/xcb/on X,} $what" -v p="$p" -v b="$b" -v q="$q" -v u="$unit" -v t="$plain_target" 'BEGIN {
    f = u == "ms" ? "%.2f %s" : "%d %s"
    printf "| %s | " f " | " f " (%.2f times; goal 1.10) | " f " (%.2f times%s) |\n", w, p, u, b, u, p / b, q, u, p / q, t == "-" ? "" : sprintf("; goal %.2f", t)
  }' >>"$results/rows"
}

check_exit_codes() {
  local platform=$1 expected=$2 which bad
  for which in program baseline plain; do
    bad=$(awk -v e="$expected" '$5 != e' "$results/$platform.$which" | wc -l)
    [ "$bad" -eq 0 ] || echo "$platform $which: $bad runs ended with an exit status other than $expected"
  done
}

# count_instructions PLATFORM: the median of three counts to the first frame of each program.
declare -A instructions
count_instructions() {
  local platform=$1 which i
  for which in program plain; do
    instructions[$platform.$which]=$(for i in 1 2 3; do
      env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 python3 bench/first_frame_instructions.py "$platform" "${exe[$which]}"
    done | median)
  done
}
# report_instructions PLATFORM
report_instructions() {
  awk -v w="$1 instructions" -v p="${instructions[$1.program]}" -v q="${instructions[$1.plain]}" 'BEGIN {
    printf "%-26s program %8.2f M | plain %8.2f M %5.3fx <= 1.01x %s\n", w, p / 1e6, q / 1e6, p / q, p / q <= 1.01 ? "PASS" : "OVER"
  }'
}

scripts/setup.sh measure-startup
echo "Instructions to the first frame, offscreen under callgrind..."
count_instructions offscreen

echo "Offscreen, $runs runs each..."
QT_QPA_PLATFORM=offscreen measure offscreen term

# An X session of our own: Xvfb on a display it picks, with a window manager.
start_x_session
echo "Instructions to the first frame, on Xvfb $DISPLAY with openbox under callgrind..."
count_instructions xcb
echo "Xvfb $DISPLAY with openbox, $runs runs each..."
QT_QPA_PLATFORM=xcb measure xcb "wmctrl -c Molvendraautomat"

echo
report_instructions offscreen
report_instructions xcb
report offscreen 1 "first frame" ms 1.05
report offscreen 4 "peak RSS" KiB -
report xcb 1 "first frame" ms 1.05
report xcb 2 "first frame, closed, exit" ms -
report xcb 4 "peak RSS" KiB -
report xcb 6 "RSS at first frame" KiB 1.05
report xcb 7 "private dirty at frame" KiB 1.05
check_exit_codes offscreen 143
check_exit_codes xcb 0

[ "$write_docs" = 1 ] || exit 0
page=$results/page
{
  measurements_machine
  echo
  awk -v runs="$runs" -v po="${instructions[offscreen.program]}" -v qo="${instructions[offscreen.plain]}" \
    -v px="${instructions[xcb.program]}" -v qx="${instructions[xcb.plain]}" \
    -v pd="${medians[xcb.7.program]}" -v qd="${medians[xcb.7.plain]}" \
    -v pr="${medians[xcb.6.program]}" -v qr="${medians[xcb.6.plain]}" 'BEGIN {
    met = po / qo <= 1.01 && px / qx <= 1.01
    printf "Last run (RUNS=%d): offscreen %.2f M against %.2f M, **%.3f times**; on X %.2f M against %.2f M,\n", runs, po / 1e6, qo / 1e6, po / qo, px / 1e6, qx / 1e6
    printf "**%.3f times**; private dirty memory at the first frame %d against %d KiB (%.2f times), resident\n", px / qx, pd, qd, pd / qd
    printf "memory %.2f times. The goal of 1.01 times is %s.\n", pr / qr, met ? "met" : "not met"
  }'
  echo
  echo "The wall clocks, medians of $runs runs of each (the baseline is the same window with the program's"
  echo "style, palette and icon, the plain program the same widgets alone):"
  echo
  echo "| | program | baseline | plain |"
  echo "|---|---|---|---|"
  cat "$results/rows"
} >"$page"
write_measurements measure-startup.sh "$page"
