#!/usr/bin/env bash
# Cross-builds the whole program for arm64 (the preset arm64, into build/arm64) and runs its Qt-free
# and offscreen suites under qemu (docs/cross-build-arm64.md). Leaves the host's packages as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh arm64
start=$(date +%s)
scripts/build.sh arm64 >/dev/null
echo "arm64 build: $(( $(date +%s) - start )) s"
file build/arm64/src/app/Molvendra 2>/dev/null || true
start=$(date +%s)
ctest --preset arm64 -j"$(nproc)"
echo "arm64 suites under qemu: $(( $(date +%s) - start )) s"
