#!/usr/bin/env bash
# Installs what Molvendra needs on Debian 12, if anything is missing.
#   scripts/setup.sh         what building and running the program needs (scripts/run.sh)
#   scripts/setup.sh tests   that, and what building and running every test needs (scripts/test.sh),
#                            the web tests' node packages included (tests/web/node_modules)
#   scripts/setup.sh arm64   what the arm64 build needs: its cross compiler, qemu and the folder of
#                            arm64 packages it builds against (scripts/arm64-sysroot.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/windows-packages.sh"
program=(cmake g++ make qt6-base-dev libx11-dev libxcb1-dev nlohmann-json3-dev fonts-liberation)

tests=(
  libgtest-dev libbenchmark-dev
  # the money test built for i386 and aarch64 (tests/portable), the latter run under qemu
  g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user-static
  # the real-window tests and screenshots, xclip for their clipboard; jq reads the scenario files (tests/scenarios)
  xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils xclip imagemagick tesseract-ocr jq
  # the package and installation tests, and the icon script
  build-essential debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils libgtk-3-bin man-db
  librsvg2-bin
  # hardening-check, for the program's and the package's hardening
  devscripts
  # the web build (emscripten brings node) and its tests in headless Chromium
  emscripten chromium python3-fonttools python3-brotli
  # the Wayland app-id test
  weston qt6-wayland
  # the screen-reader test: a session bus, the accessibility bus and registry, and a client of them
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # what libdbus launches a session bus with where none runs, which the program must keep it from
  dbus-x11
  # the Windows build (scripts/build-windows.sh) and its tests under Wine, 32- and 64-bit
  "${windows_packages[@]}"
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

case "${1:-program}" in
  program) "$here/install-missing.sh" "${program[@]}" ;;
  tests) "$here/install-missing.sh" "${program[@]}" "${tests[@]}" && web_packages ;;
  arm64)
    "$here/install-missing.sh" cmake make g++-aarch64-linux-gnu qemu-user-static
    sysroot="$here/../build/arm64-sysroot"
    [ -f "$sysroot/usr/lib/aarch64-linux-gnu/libQt6Widgets.so" ] || SYSROOT="$sysroot" "$here/arm64-sysroot.sh"
    ;;
  *) echo "usage: $0 [program|tests|arm64]" >&2; exit 2 ;;
esac
