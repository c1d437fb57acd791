#!/usr/bin/env bash
# Fuzzes with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Installs clang and its
# run-time libraries if they are missing. Exits non-zero on the first finding. Shows every 10 s the
# inputs done and the time left; libFuzzer's whole output is in BUILD_DIR/fuzz/TARGET.log.
#   scripts/fuzz.sh [amount]  the amount text: FormatFixed against the exact integer oracle
#                             (tests/support/AmountOracle.h)
#   scripts/fuzz.sh layout    reading and loading the window's layout on the core suite's platform
#                             double (fuzz/fuzz_layout.cpp), from the real layout and the broken ones
#   BUILD_DIR build directory (default build; the targets go to BUILD_DIR/fuzz)
#   RUNS      inputs to try (default 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${BUILD_DIR:-build}/fuzz"
runs=${RUNS:-10000000}
target=${1:-amount}

scripts/setup.sh fuzz

# shellcheck disable=SC2054  # the commas separate the sanitizers, not the array's items
flags=(-std=c++20 -O2 -g -fno-fast-math -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$out"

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
  mkdir -p "$out/corpus"
  clang++ "${flags[@]}" -Isrc/runtime -Itests/support fuzz/fuzz_amount.cpp src/runtime/FormatFloat.cpp \
    src/runtime/FloatingPointUnit.cpp -o "$out/fuzz_amount"
  # One seed per way of reading the input and separator, so that each is reached from the start.
  for mode in $(seq 0 15); do
    printf "\\$(printf %03o "$mode")\x3d\xcc\xcc\xcc\xcc\xcc\xcc\xcc\x9c\xff\x3f" >"$out/corpus/seed$mode"
  done
  "$out/fuzz_amount" -runs="$runs" -max_len=16 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" 2>&1 |
    progress "$out/amount.log"
  echo "fuzz: $runs inputs, no difference"
  ;;
layout)
  corpus="$out/layout-corpus"
  mkdir -p "$corpus"
  clang++ "${flags[@]}" -Isrc/runtime -Isrc/components -Isrc/app -Itests/core fuzz/fuzz_layout.cpp \
    src/app/U_form.cpp src/app/Kasse.cpp tests/core/FakePlatform.cpp src/components/*.cpp src/runtime/*.cpp -o "$out/fuzz_layout"
  # The real layout, and the broken ones of the tests as layouts of the real class; libFuzzer
  # names the corpus's files after their contents, so a seed that is there already is not doubled.
  cp src/app/U_form.json "$corpus/real-layout.json"
  for broken in tests/layouts/*.json; do
    sed -E 's/"class": "TF_[A-Za-z]+"/"class": "TF_Molvendra"/' "$broken" >"$corpus/$(basename "$broken")"
  done
  "$out/fuzz_layout" -runs="$runs" -max_len=8192 -dict=fuzz/layout.dict -print_final_stats=1 \
    -artifact_prefix="$out/" "$corpus" 2>&1 | progress "$out/layout.log"
  echo "fuzz: $runs layouts, no finding"
  ;;
*) echo "usage: $0 [amount|layout]" >&2; exit 2 ;;
esac
