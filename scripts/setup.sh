#!/usr/bin/env bash
# Installs what Molvendra needs on Debian 12, if anything is missing: each script asks for its own
# group only. The one place for the package lists.
#   scripts/setup.sh [GROUP...]  (default: program)
#   program    building and running the program (scripts/run.sh)
#   package    building the Debian package and checking it with lintian (scripts/package.sh)
#   web        building the web page (scripts/build-web.sh)
#   web-tests  that, and driving the page in Chromium (scripts/screenshot-web.sh, measure-web.sh),
#              with the web tests' node packages (tests/web/node_modules)
#   windows    building for Windows and running the result under Wine (scripts/build-windows.sh)
#   orca       buying a Cola with the screen reader Orca (scripts/orca-purchase.sh)
#   fuzz       the fuzz targets: clang with libFuzzer and the sanitizers (scripts/fuzz.sh, the
#              presets fuzz)
#   measure-startup  the start-up's instructions counted under callgrind, on a private X server
#              (scripts/measure-startup.sh)
#   tests      what building and running every test needs (scripts/test.sh): all of the above
#              but Orca and the fuzzer, which the suite does not run
#   arm64      what the arm64 build needs: its cross compiler, qemu and the folder of arm64
#              packages it builds against (scripts/arm64-sysroot.sh)
#   scripts/setup.sh --list GROUP  prints the group's packages, one a line, and installs nothing;
#   arm64-sysroot  the arm64 packages that folder is made of (listed only: not for this machine)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

program=(cmake g++ make qt6-base-dev libx11-dev libxcb1-dev libfontconfig-dev nlohmann-json3-dev fonts-liberation)
# Every preset but program configures with Google Test, whose sources the builds compile.
package=("${program[@]}" libgtest-dev build-essential debhelper dpkg-dev fakeroot lintian python3)
web_page=(cmake make libgtest-dev emscripten nlohmann-json3-dev fonts-liberation2 python3-fonttools python3-brotli librsvg2-bin)
# The posix-thread mingw-w64 compilers, the installer's and the zip's tools, Wine for 64- and 32-bit
# programs, and jq, with which the tests read what the automation client prints.
windows=(cmake make libgtest-dev python3 nlohmann-json3-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix nsis zip wine wine64 wine32:i386 jq)
# A private X server with a window manager, driven and read from outside (tests/e2e/lib.sh), xclip
# for its clipboard; jq reads the scenario files (tests/scenarios)
desktop=(xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils xclip jq)
orca=("${program[@]}" "${desktop[@]}" orca dbus-daemon at-spi2-core)
fuzz=(cmake make clang libclang-rt-dev nlohmann-json3-dev)
measure_startup=("${program[@]}" "${desktop[@]}" valgrind python3)
arm64=(cmake make g++-aarch64-linux-gnu qemu-user-static)
# What Qt's development packages need to build against for arm64, and the fonts the suites measure with.
# shellcheck disable=SC2034  # read by its name (--list)
arm64_sysroot=(qt6-base-dev libgl-dev libegl-dev libx11-dev libxcb1-dev libfontconfig-dev libgtest-dev fonts-liberation)

tests=(
  "${program[@]}" "${package[@]}" "${web_page[@]}" "${windows[@]}" "${desktop[@]}"
  libbenchmark-dev
  # the money test built for i386 and aarch64 (tests/portable), the latter run under qemu
  g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user-static
  # the real-window tests' screenshots and reading them
  imagemagick tesseract-ocr
  # a newer Liberation Sans beside fonts-liberation, which the window must not be drawn in
  # (tests/e2e/other_fonts.sh)
  fonts-liberation2
  # the package and installation tests, and the icon script
  appstream desktop-file-utils libgtk-3-bin man-db
  # hardening-check, for the program's and the package's hardening
  devscripts
  # the web tests in headless Chromium (emscripten brings node)
  chromium
  # the Wayland app-id test
  weston qt6-wayland
  # the screen-reader test: a session bus, the accessibility bus and registry, and a client of them
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # what libdbus launches a session bus with where none runs, which the program must keep it from
  dbus-x11
)

# What the web tests drive Chromium with (tests/web/package.json, pinned by its lock file):
# puppeteer-core without a browser of its own, as the tests use the system's Chromium. The lock file
# is copied beside the packages once the install has succeeded: a broken install is redone.
web_packages() {
  local web="$here/../tests/web"
  cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json" && return 0
  command -v npm >/dev/null || "$here/install-missing.sh" npm
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
}

# install NAME...: the packages, each once.
install() {
  local -A seen=()
  local unique=() p
  for p in "$@"; do
    [ -n "${seen[$p]:-}" ] || unique+=("$p")
    seen[$p]=1
  done
  "$here/install-missing.sh" "${unique[@]}"
}

usage="usage: $0 [program|package|web|web-tests|windows|orca|fuzz|measure-startup|tests|arm64]...
       $0 --list GROUP"
if [ "${1:-}" = --list ]; then
  [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
  case "$2" in
    program | package | windows | orca | fuzz | tests | arm64) name=$2 ;;
    web) name=web_page ;;
    measure-startup) name=measure_startup ;;
    arm64-sysroot) name=arm64_sysroot ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  declare -n list=$name
  printf '%s\n' "${list[@]}" | awk '!seen[$0]++'
  exit 0
fi

[ $# -gt 0 ] || set -- program
for group in "$@"; do
  case "$group" in
    program) install "${program[@]}" ;;
    package) install "${package[@]}" ;;
    web) install "${web_page[@]}" ;;
    web-tests) install "${web_page[@]}" chromium && web_packages ;;
    windows) install "${windows[@]}" ;;
    orca) install "${orca[@]}" ;;
    fuzz) install "${fuzz[@]}" ;;
    measure-startup) install "${measure_startup[@]}" ;;
    tests) install "${tests[@]}" && web_packages ;;
    arm64)
      install "${arm64[@]}"
      sysroot="$here/../build/arm64-sysroot"
      [ -f "$sysroot/usr/lib/aarch64-linux-gnu/libQt6Widgets.so" ] || SYSROOT="$sysroot" "$here/arm64-sysroot.sh"
      ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
