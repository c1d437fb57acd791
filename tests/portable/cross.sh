#!/usr/bin/env bash
# Builds tst_money for another processor with its cross compiler and runs it: an i386 build natively,
# an aarch64 build under qemu-aarch64-static. Usage: cross.sh TARGET BUILD_DIR, TARGET being
# i686-linux-gnu or aarch64-linux-gnu.
set -euo pipefail
target=$1
build=$2
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."

mkdir -p "$build"
start=$(date +%s%N)
cmake -S "$here" -B "$build" --toolchain "$root/cmake/toolchain-$target.cmake" -DCMAKE_BUILD_TYPE=Release >"$build.log" 2>&1 \
  || { cat "$build.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" >>"$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }
built=$(date +%s%N)
echo "$target: built in $(( (built - start) / 1000000 )) ms"

case "$target" in
  i686-linux-gnu) "$build/tst_money" ;;
  aarch64-linux-gnu) qemu-aarch64-static "$build/tst_money" ;;
  *) echo "unknown target $target"; exit 2 ;;
esac
echo "$target: ran in $(( ($(date +%s%N) - built) / 1000000 )) ms"
