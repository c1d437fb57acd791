#!/usr/bin/env bash
# Cross-builds the whole program for arm64 and runs its Qt-free and offscreen suites under qemu
# (docs/cross-build-arm64.md). Leaves the host's packages as they are.
#   BUILD_DIR  build directory (default build-arm64/b); the sysroot goes beside it
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-arm64/b}"
sysroot="$(realpath -m "$build/../sysroot")"

scripts/install-missing.sh g++-aarch64-linux-gnu qemu-user-static
[ -f "$sysroot/usr/lib/aarch64-linux-gnu/libQt6Widgets.so" ] || SYSROOT="$sysroot" scripts/arm64-sysroot.sh

start=$(date +%s)
cmake -S . -B "$build" --toolchain cmake/toolchain-aarch64-linux-gnu-qt.cmake -DMOLVENDRA_ARM64_SYSROOT="$sysroot" \
  -DCMAKE_BUILD_TYPE=Release -DMOLVENDRA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
echo "arm64 build: $(( $(date +%s) - start )) s"
file "$build/src/app/Molvendra" 2>/dev/null || true

# The real-window tests need an X server that runs arm64 clients' windows: not here.
start=$(date +%s)
ctest --test-dir "$build" -E "x11|e2e" -j"$(nproc)" --output-on-failure
echo "arm64 suites under qemu: $(( $(date +%s) - start )) s"
