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
# Peak RSS is the child's ru_maxrss from wait4. Runs alternate between the two programs, after two
# warm-up runs each that are not counted; medians are printed with the ratios.
# Wall clocks on these machines vary with their load; so the instructions to the first frame,
# offscreen under callgrind (bench/first_frame_instructions.py), are counted as well: the same for
# the same binary whatever else runs. Target: the program <= 1.03x the plain program.
#   RUNS runs per program and platform (default 20); the programs are the linux preset's, in build/
set -euo pipefail
cd "$(dirname "$0")/.."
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
# "frame exit rss_at_frame maxrss code"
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
report() {
  local platform=$1 column=$2 what=$3 unit=$4 plain_target=$5 p b q
  p=$(awk -v c="$column" '{ print $c }' "$results/$platform.program" | median)
  b=$(awk -v c="$column" '{ print $c }' "$results/$platform.baseline" | median)
  q=$(awk -v c="$column" '{ print $c }' "$results/$platform.plain" | median)
  awk -v w="$platform $what" -v p="$p" -v b="$b" -v q="$q" -v u="$unit" -v t="$plain_target" 'BEGIN {
    r = p / b; s = p / q
    printf "%-26s program %8.2f %s | baseline %8.2f %s %5.2fx <= 1.10x %s | plain %8.2f %s %5.2fx %s\n", w, p, u, b, u, r, r <= 1.10 ? "PASS" : "OVER", q, u, s, t == "-" ? "" : sprintf("<= %.2fx %s", t, s <= t ? "PASS" : "OVER")
  }'
}

check_exit_codes() {
  local platform=$1 expected=$2 which bad
  for which in program baseline plain; do
    bad=$(awk -v e="$expected" '$5 != e' "$results/$platform.$which" | wc -l)
    [ "$bad" -eq 0 ] || echo "$platform $which: $bad runs ended with an exit status other than $expected"
  done
}

scripts/install-missing.sh valgrind
echo "Instructions to the first frame, offscreen under callgrind..."
declare -A instructions
for which in program plain; do
  instructions[$which]=$(run python3 bench/first_frame_instructions.py "${exe[$which]}")
done

echo "Offscreen, $runs runs each..."
QT_QPA_PLATFORM=offscreen measure offscreen term

# An X session of our own: Xvfb on a display it picks, with a window manager.
start_x_session
echo "Xvfb $DISPLAY with openbox, $runs runs each..."
QT_QPA_PLATFORM=xcb measure xcb "wmctrl -c Molvendraautomat"

echo
awk -v p="${instructions[program]}" -v q="${instructions[plain]}" 'BEGIN {
  printf "%-26s program %8.1f M | plain %8.1f M %5.3fx <= 1.03x %s\n", "offscreen instructions", p / 1e6, q / 1e6, p / q, p / q <= 1.03 ? "PASS" : "OVER"
}'
report offscreen 1 "first frame" ms 1.05
report offscreen 4 "peak RSS" KiB -
report xcb 1 "first frame" ms 1.05
report xcb 2 "first frame, closed, exit" ms -
report xcb 4 "peak RSS" KiB -
check_exit_codes offscreen 143
check_exit_codes xcb 0
