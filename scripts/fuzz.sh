#!/usr/bin/env bash
# Fuzzes the amount text: FormatFixed against the exact integer oracle (tests/support/AmountOracle.h), with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs clang and its run-time libraries if they
# are missing. Exits non-zero on the first difference or sanitizer report.
#   BUILD_DIR build directory (default build; the target goes to BUILD_DIR/fuzz)
#   RUNS      inputs to try (default 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${BUILD_DIR:-build}/fuzz"
runs=${RUNS:-10000000}

scripts/install-missing.sh clang libclang-rt-dev

mkdir -p "$out/corpus"
clang++ -std=c++20 -O2 -g -fno-fast-math -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Isrc/runtime -Itests/support fuzz/fuzz_amount.cpp src/runtime/FormatFloat.cpp src/runtime/Numerics.cpp \
  -o "$out/fuzz_amount"

# One seed per way of reading the input and separator, so that each is reached from the start.
for mode in 0 1 2 3 4 5 6 7; do
  printf "\\$(printf %03o "$mode")\x3d\xcc\xcc\xcc\xcc\xcc\xcc\xcc\x9c\xff\x3f" >"$out/corpus/seed$mode"
done

ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$out/fuzz_amount" -runs="$runs" -max_len=16 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus"
echo "fuzz: $runs inputs, no difference"
