#!/usr/bin/env bash
# Configures and builds Molvendra (Release), with compiler warnings as errors.
#   BUILD_DIR build directory (default build)
# The build's output goes to a temporary file, shown only when the build fails: nothing is left in
# the source tree either way.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMOLVENDRA_WERROR=ON >"$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build "$build" -j"$(nproc)" >>"$log" 2>&1 || { tail -50 "$log"; exit 1; }
