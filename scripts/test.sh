#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The whole program for arm64 under qemu, when asked for (minutes, and about 190 packages to fetch).
if [ "${MOLVENDRA_ARM64:-0}" = 1 ]; then
  scripts/build-arm64.sh
fi
