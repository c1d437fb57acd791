#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh tests), then builds every build of CMakePresets.json and
# runs each build's tests with its test preset: Linux, Windows 32- and 64-bit under Wine, the web,
# and the money test for i386 and aarch64.
#   MOLVENDRA_WERROR=ON  builds with warnings as errors, as CI does
#   MOLVENDRA_ARM64=1    the whole program for arm64 under qemu as well (minutes, and about 190
#                        packages to fetch)
# Arguments go to each ctest, e.g. `scripts/test.sh -LE x11` for the suites that need no X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh tests
presets=(linux windows-i686 windows-x86_64 web money-i386 money-aarch64)
if [ "${MOLVENDRA_ARM64:-0}" = 1 ]; then
  scripts/setup.sh arm64
  presets+=(arm64)
fi
scripts/build.sh "${presets[@]}" package
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
failed=()
for preset in "${presets[@]}"; do
  echo "== ctest --preset $preset"
  ctest --preset "$preset" "$@" || failed+=("$preset")
done
[ ${#failed[@]} -eq 0 ] || { echo "Tests failed in: ${failed[*]}" >&2; exit 1; }
