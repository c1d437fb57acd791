#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   BUILD_DIR build directory (default build)
#   MOLVENDRA_WERROR=ON builds with warnings as errors, as CI does
# Arguments go to ctest, e.g. `scripts/test.sh -LE x11` for the suites that need no X server.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/setup.sh tests
BUILD_DIR=$build scripts/build.sh
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
# The whole program for arm64 under qemu, when asked for (minutes, and about 190 packages to fetch).
if [ "${MOLVENDRA_ARM64:-0}" = 1 ]; then
  scripts/build-arm64.sh
fi
