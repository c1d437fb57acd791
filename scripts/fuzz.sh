#!/usr/bin/env bash
# Fuzzes with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Installs clang and its
# run-time libraries if they are missing, and builds the target with the preset fuzz. Exits non-zero
# on the first finding. Shows every 10 s the inputs done and the time left; libFuzzer's whole output
# is in BUILD_DIR/fuzz/TARGET.log. (`ctest --preset fuzz` runs both targets briefly.)
#   scripts/fuzz.sh [amount]  the amount text: FormatFixed against the exact integer oracle
#                             (tests/support/AmountOracle.h)
#   scripts/fuzz.sh layout    reading and loading the window's layout on the core suite's platform
#                             double (fuzz/fuzz_layout.cpp), from the real layout and the broken ones
#   BUILD_DIR build directory (default build; the fuzz build and its corpora go to BUILD_DIR/fuzz)
#   RUNS      inputs to try (default 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${BUILD_DIR:-build}/fuzz"
runs=${RUNS:-10000000}
target=${1:-amount}
case "$target" in
amount | layout) ;;
*) echo "usage: $0 [amount|layout]" >&2; exit 2 ;;
esac

scripts/setup.sh fuzz
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
mkdir -p "$out"
log="$out/build.log"
echo "Building fuzz_$target ..."
if ! cmake --preset fuzz -B "$out" >"$log" 2>&1 ||
  ! cmake --build "$out" --target "fuzz_$target" 2>&1 | scripts/progress.sh "$log"; then
  tail -50 "$log"
  echo "failed: the fuzz build" >&2
  exit 1
fi

# progress LOG: libFuzzer's output into LOG, and on the terminal all of it but its counting lines
# ("#N NEW|pulse|REDUCE ... exec/s: R", with the functions each new one reached), which come ever
# more rarely, the pulses at powers of two: instead a line every 10 s with the inputs done,
# estimated from the last count and its rate, and the time left at that rate. Its start, a finding
# and its final figures pass as they are.
progress() {
  local log=$1 line="" part="" n=0 rate=0 at=$SECONDS next=$((SECONDS + 10)) count left
  : >"$log"
  while :; do
    part=""
    if IFS= read -r -t 1 part; then
      line+=$part
      if [[ $line =~ ^#([0-9]+)[[:space:]].*exec/s:\ ([0-9]+) ]]; then
        n=${BASH_REMATCH[1]} rate=${BASH_REMATCH[2]} at=$SECONDS
      fi
      printf '%s\n' "$line" >>"$log"
      [[ $line == '#'[0-9]* || $line == $'\t'NEW_FUNC* ]] || printf '%s\n' "$line"
      line=""
    elif [ $? -le 128 ]; then
      # The end; a last line without its newline.
      line+=$part
      [ -z "$line" ] || printf '%s\n' "$line" | tee -a "$log"
      return 0
    else
      line+=$part
    fi
    if [ $SECONDS -ge $next ]; then
      next=$((SECONDS + 10))
      count=$((n + rate * (SECONDS - at)))
      [ $count -le "$runs" ] || count=$runs
      if [ "$rate" -gt 0 ]; then
        left=$(((runs - count) / rate))
        left=$(printf '%d:%02d' $((left / 60)) $((left % 60)))
      else
        left="?"
      fi
      printf 'fuzz: about %d of %d inputs (%d%%), %d a second, %s min left\n' \
        "$count" "$runs" $((count * 100 / runs)) "$rate" "$left"
    fi
  done
}

case "$target" in
amount)
  fuzz/seeds.sh amount "$out/corpus"
  "$out/fuzz_amount" -runs="$runs" -max_len=16 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" 2>&1 |
    progress "$out/amount.log"
  echo "fuzz: $runs inputs, no difference"
  ;;
layout)
  corpus="$out/layout-corpus"
  fuzz/seeds.sh layout "$corpus"
  "$out/fuzz_layout" -runs="$runs" -max_len=8192 -dict=fuzz/layout.dict -print_final_stats=1 \
    -artifact_prefix="$out/" "$corpus" 2>&1 | progress "$out/layout.log"
  echo "fuzz: $runs layouts, no finding"
  ;;
esac
