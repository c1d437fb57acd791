#!/usr/bin/env bash
# Fuzzes with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Installs clang and its
# run-time libraries if they are missing. Exits non-zero on the first finding.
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

scripts/install-missing.sh clang libclang-rt-dev nlohmann-json3-dev

# shellcheck disable=SC2054  # the commas separate the sanitizers, not the array's items
flags=(-std=c++20 -O2 -g -fno-fast-math -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$out"

case "$target" in
amount)
  mkdir -p "$out/corpus"
  clang++ "${flags[@]}" -Isrc/runtime -Itests/support fuzz/fuzz_amount.cpp src/runtime/FormatFloat.cpp \
    src/runtime/Numerics.cpp -o "$out/fuzz_amount"
  # One seed per way of reading the input and separator, so that each is reached from the start.
  for mode in $(seq 0 15); do
    printf "\\$(printf %03o "$mode")\x3d\xcc\xcc\xcc\xcc\xcc\xcc\xcc\x9c\xff\x3f" >"$out/corpus/seed$mode"
  done
  "$out/fuzz_amount" -runs="$runs" -max_len=16 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus"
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
    -artifact_prefix="$out/" "$corpus"
  echo "fuzz: $runs layouts, no finding"
  ;;
*) echo "usage: $0 [amount|layout]" >&2; exit 2 ;;
esac
