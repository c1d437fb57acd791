#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh tests), then builds every build of CMakePresets.json and
# runs each build's tests with its test preset: Linux, Windows 32- and 64-bit under Wine, the web,
# and the money test for i386 and aarch64; the Debian package too, which a Linux test checks.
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
export MOLVENDRA_WERROR=${MOLVENDRA_WERROR:-OFF}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The cross builds and the package are built one after the other in the background, from the start,
# beside the Linux build and then beside the tests of the builds that are done: a configure step, a
# link or a window test that waits for its window leaves processors idle, and the other lane fills
# that time. CTest runs one build's tests at a time, so that the processors its tests claim
# (PROCESSORS) are theirs.
done_dir=$(mktemp -d)
lane=""
finish() {
  [ -z "$lane" ] || kill -- "-$lane" 2>/dev/null || true
  rm -rf "$done_dir"
}
trap finish EXIT
build_in_background() {
  local build
  for build in "${presets[@]:1}" package; do
    {
      if [ "$build" = package ]; then
        BUILD_DIR=build scripts/package.sh
      else
        scripts/build.sh "$build"
      fi &&
        # The Wine prefix that the Windows tests start from, which their first test makes (a fixture):
        # 15-20 s of Wine waiting on itself, here beside the other builds rather than before the tests.
        if [ "$build" = windows-i686 ]; then
          ctest --preset windows-i686 -R '^windows_prefix_i686$' --output-on-failure
        fi
    } >"$done_dir/$build.log" 2>&1 && touch "$done_dir/$build.ok" || touch "$done_dir/$build.failed"
  done
}

# wait_built BUILD: until the background build of BUILD has ended; fails, with its log, if it failed.
wait_built() {
  until [ -e "$done_dir/$1.ok" ] || [ -e "$done_dir/$1.failed" ] || ! kill -0 "$lane" 2>/dev/null; do
    sleep 1
  done
  [ -e "$done_dir/$1.ok" ] && return 0
  tail -50 "$done_dir/$1.log" 2>/dev/null
  echo "failed: the $1 build" >&2
  return 1
}

failed=()
linux=ok
set -m
build_in_background &
lane=$!
set +m
scripts/build.sh linux || linux=failed
if [ $linux = ok ]; then
  echo "== ctest --preset linux"
  ctest --preset linux "$@" || failed+=(linux)
else
  failed+=(linux)
fi
# The package's test is a test of the Linux build, run once the package is built.
for preset in "${presets[@]:1}" package; do
  if wait_built "$preset"; then
    echo "== ctest --preset $preset"
    ctest --preset "$preset" "$@" || failed+=("$preset")
  else
    failed+=("$preset")
  fi
done
wait "$lane" || true
lane=""
[ ${#failed[@]} -eq 0 ] || { echo "Failed: ${failed[*]}" >&2; exit 1; }
