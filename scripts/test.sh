#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh tests), then builds the builds of CMakePresets.json and
# runs each build's tests with its test preset.
#   scripts/test.sh                      every build: Linux, Windows 32- and 64-bit under Wine, the
#                                        web, the money test for i386 and aarch64, and the Debian
#                                        package, which a Linux test checks
#   scripts/test.sh PRESET...            those test presets alone, e.g. `scripts/test.sh linux web`:
#                                        linux, windows-i686, windows-x86_64, web, money-i386,
#                                        money-aarch64, package, arm64, and fuzz (short runs of
#                                        the fuzz targets, which no default run builds)
#   scripts/test.sh [PRESET...] -- ARG...  ARGs go to each CTest, e.g. `scripts/test.sh linux -- -LE x11`
#                                        for the Linux suites that need no X server
#   MOLVENDRA_WERROR=ON  builds with warnings as errors, as CI does
#   MOLVENDRA_ARM64=1    with no preset named, the whole program for arm64 under qemu as well
#                        (minutes, and about 190 packages to fetch)
set -euo pipefail
cd "$(dirname "$0")/.."
known=(linux windows-i686 windows-x86_64 web money-i386 money-aarch64 package arm64 fuzz)
presets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  if [[ " ${known[*]} " != *" $1 "* ]]; then
    echo "scripts/test.sh: no test preset $1 (${known[*]}); CTest's arguments go after --" >&2
    exit 2
  fi
  [[ " ${presets[*]} " == *" $1 "* ]] || presets+=("$1")
  shift
done
[ $# -eq 0 ] || shift
if [ ${#presets[@]} -eq 0 ]; then
  presets=(linux windows-i686 windows-x86_64 web money-i386 money-aarch64 package)
  [ "${MOLVENDRA_ARM64:-0}" != 1 ] || presets+=(arm64)
fi
wanted() {
  [[ " ${presets[*]} " == *" $1 "* ]]
}
scripts/setup.sh tests
! wanted arm64 || scripts/setup.sh arm64
! wanted fuzz || scripts/setup.sh fuzz
export MOLVENDRA_WERROR=${MOLVENDRA_WERROR:-OFF}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The builds run in the background: the 32-bit Windows build first, alone, since its tests are the
# longest chain of waits and start sooner when it has the processors to itself; then two lanes, the
# Linux build and the other cross builds and the package one after the other. Each build's tests
# run once it is built, one build's tests at a time, so that the processors its tests claim
# (PROCESSORS) are not claimed by other tests as well. Of the builds that are done, the Windows and
# web tests go first: they mostly wait for Wine, a window or the browser, and the builds still going
# fill that time. The Linux tests keep the processors busy themselves, and go when nothing else is
# ready.
done_dir=$(mktemp -d)
lanes=()
finish() {
  local lane
  for lane in "${lanes[@]}"; do
    kill -- "-$lane" 2>/dev/null || true
  done
  rm -rf "$done_dir"
}
trap finish EXIT

# build_lane BUILD...: each BUILD in turn, its output in the done folder, then BUILD.ok or BUILD.failed.
build_lane() {
  local build
  for build in "$@"; do
    if [ "$build" = package ]; then
      BUILD_DIR=build scripts/package.sh
    else
      scripts/build.sh "$build"
    fi >"$done_dir/$build.log" 2>&1 && touch "$done_dir/$build.ok" || touch "$done_dir/$build.failed"
  done
}

# The builds a test preset's tests need: the package's test is a test of the Linux build.
builds_of() {
  [ "$1" = package ] && echo linux package || echo "$1"
}
# ended PRESET: its builds have ended, well or not.
ended() {
  local build
  for build in $(builds_of "$1"); do
    [ -e "$done_dir/$build.ok" ] || [ -e "$done_dir/$build.failed" ] || return 1
  done
}
# built PRESET: its builds succeeded; otherwise each failed one's log and message.
built() {
  local build status=0
  for build in $(builds_of "$1"); do
    [ -e "$done_dir/$build.ok" ] && continue
    tail -50 "$done_dir/$build.log" 2>/dev/null
    echo "failed: the $build build" >&2
    status=1
  done
  return $status
}
lanes_running() {
  local lane
  for lane in "${lanes[@]}"; do
    kill -0 "$lane" 2>/dev/null && return 0
  done
  return 1
}

# The builds of the presets named, each once, in the order of the two lanes.
lane1=() lane2=()
for build in windows-i686 linux; do
  for preset in "${presets[@]}"; do
    [[ " $(builds_of "$preset") " == *" $build "* ]] && { lane1+=("$build"); break; }
  done
done
for build in windows-x86_64 web money-i386 money-aarch64 arm64 package fuzz; do
  ! wanted "$build" || lane2+=("$build")
done
set -m
(build_lane "${lane1[@]}") &
lanes+=($!)
(! wanted windows-i686 || until ended windows-i686; do sleep 1; done; build_lane "${lane2[@]}") &
lanes+=($!)
set +m

failed=()
# The builds whose tests are still to run, in the order they are taken once built.
pending=()
for preset in windows-i686 windows-x86_64 web arm64 linux money-i386 money-aarch64 package fuzz; do
  ! wanted "$preset" || pending+=("$preset")
done
while [ ${#pending[@]} -gt 0 ]; do
  next=""
  for preset in "${pending[@]}"; do
    ended "$preset" && { next=$preset; break; }
  done
  if [ -z "$next" ]; then
    if ! lanes_running; then
      echo "the builds ended before building ${pending[*]}" >&2
      failed+=("${pending[@]}")
      break
    fi
    sleep 1
    continue
  fi
  for i in "${!pending[@]}"; do
    [ "${pending[i]}" = "$next" ] && unset 'pending[i]'
  done
  pending=("${pending[@]}")
  if built "$next"; then
    echo "== ctest --preset $next"
    ctest --preset "$next" "$@" || failed+=("$next")
  else
    failed+=("$next")
  fi
done
for lane in "${lanes[@]}"; do
  wait "$lane" || true
done
lanes=()
[ ${#failed[@]} -eq 0 ] || { echo "Failed: ${failed[*]}" >&2; exit 1; }
