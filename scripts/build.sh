#!/usr/bin/env bash
# Configures and builds the builds of CMakePresets.json (`cmake --list-presets`), one after the
# other, showing the build's progress.
#   scripts/build.sh                  the linux preset: the program, every test and the benchmarks
#   scripts/build.sh PRESET...        those builds, e.g. program (the program alone, scripts/run.sh),
#                                     windows-i686 or package (the Debian package)
#   scripts/build.sh PRESET:T1,T2     targets of that build
#   MOLVENDRA_WERROR   ON: compiler warnings are errors, as CI builds (default OFF, so that a newer
#                      compiler's new warnings do not stop a user's build)
# The whole output goes to a temporary file, shown only when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export MOLVENDRA_WERROR=${MOLVENDRA_WERROR:-OFF}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
[ $# -gt 0 ] || set -- linux
for build in "$@"; do
  preset=${build%%:*}
  targets=()
  if [ "$preset" != "$build" ]; then
    IFS=, read -ra names <<<"${build#*:}"
    targets=(--target "${names[@]}")
  fi
  # The Debian package is a target of the Linux build.
  configure=$preset
  [ "$preset" != package ] || configure=linux
  echo "Configuring $configure ..."
  if ! cmake --preset "$configure" >"$log" 2>&1; then
    # A build folder set up with a toolchain file that has since been renamed: configured afresh.
    grep -q 'CMakeSystem.cmake:[0-9]* (include)' "$log" &&
      cmake --preset "$configure" --fresh >"$log" 2>&1 || { cat "$log"; exit 1; }
  fi
  echo "Building $build ..."
  # The build's progress lines ("[ 42%] Building CXX object ..."), everything into the log.
  if ! cmake --build --preset "$preset" "${targets[@]}" 2>&1 | scripts/progress.sh "$log"; then
    tail -50 "$log"
    echo "failed: the $build build" >&2
    exit 1
  fi
done
