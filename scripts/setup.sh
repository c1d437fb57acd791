#!/usr/bin/env bash
# Installs what building, running and testing Molvendra needs on Debian 12, if anything is missing.
set -euo pipefail

packages=(
  cmake g++ make qt6-base-dev libx11-dev libxcb1-dev fonts-liberation libgtest-dev libbenchmark-dev
  # the money test built for i386 and aarch64 (tests/portable), the latter run under qemu
  g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user-static
  # the real-window tests and screenshots
  xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick tesseract-ocr
  # the package and installation tests, and the icon script
  build-essential debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils libgtk-3-bin man-db
  librsvg2-bin
  # the Wayland app-id test
  weston qt6-wayland
  # the screen-reader test: a session bus, the accessibility bus and registry, and a client of them
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # what libdbus launches a session bus with where none runs, which the program must keep it from
  dbus-x11
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
