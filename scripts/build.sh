#!/usr/bin/env bash
# Configures and builds Molvendra (Release), showing the build's progress.
#   scripts/build.sh           the program, every test and the benchmarks (scripts/test.sh)
#   scripts/build.sh program   the program alone (scripts/run.sh)
#   BUILD_DIR          build directory (default build)
#   MOLVENDRA_WERROR   ON: compiler warnings are errors, as CI builds (default OFF, so that a newer
#                      compiler's new warnings do not stop a user's build)
# The whole output goes to a temporary file, shown only when a step fails: nothing is left in the
# source tree either way.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
werror=${MOLVENDRA_WERROR:-OFF}
case "${1:-all}" in
  # Every setting is given each time: one build folder serves both, whichever ran last.
  all) settings=(-DBUILD_TESTING=ON -DMOLVENDRA_BENCHMARKS=ON) targets=(all) ;;
  program) settings=(-DBUILD_TESTING=OFF -DMOLVENDRA_BENCHMARKS=OFF) targets=(Molvendra) ;;
  *) echo "usage: $0 [program]" >&2; exit 2 ;;
esac
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "Configuring $build ..."
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMOLVENDRA_WERROR="$werror" "${settings[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
echo "Building ${targets[*]} ..."
# The build's progress lines ("[ 42%] Building CXX object ..."), everything into the log.
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" 2>&1 | tee -a "$log" |
  { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking)' || true; } ||
  { tail -50 "$log"; exit 1; }
