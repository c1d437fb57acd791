# shellcheck shell=bash disable=SC2034  # sourced by setup.sh (its group windows)
# What the Windows build and its tests need: the posix-thread mingw-w64 compilers, the header-only
# JSON library, the installer's and the zip's tools, Wine for 64- and 32-bit programs, and jq, with
# which the tests read what the automation client prints.
windows_packages=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix nlohmann-json3-dev nsis zip
  wine wine64 wine32:i386 jq
)
