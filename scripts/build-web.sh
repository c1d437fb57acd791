#!/usr/bin/env bash
# Builds Molvendra as a static web page with Debian's emscripten: index.html, the .js, the .wasm,
# the font and the icon in one folder, whose path it prints last. Any static web server can host
# that folder; scripts/serve-web.sh serves it on this computer.
#   WEB_BUILD_DIR     build directory (default build/web); the page lands in its site/
#   MOLVENDRA_WERROR  ON: compiler warnings are errors, as CI builds (default OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WEB_BUILD_DIR:-build/web}
scripts/install-missing.sh cmake make emscripten nlohmann-json3-dev fonts-liberation python3-fonttools python3-brotli librsvg2-bin
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake -S . -B "$build" --toolchain cmake/toolchain-wasm32-emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMOLVENDRA_WERROR="${MOLVENDRA_WERROR:-OFF}" >"$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target Molvendra Molvendra_single >>"$log" 2>&1 || { tail -50 "$log"; exit 1; }
echo "The page is in $(cd "$build/site" && pwd), and in one file in $(cd "$build" && pwd)/Molvendra.html"
