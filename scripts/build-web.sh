#!/usr/bin/env bash
# Builds Molvendra as a static web page with Debian's emscripten (the preset web): index.html, the
# .js, the .wasm, the font and the icon in one folder, whose path it prints last. Any static web
# server can host that folder; scripts/serve-web.sh serves it on this computer.
#   MOLVENDRA_WERROR  ON: compiler warnings are errors, as CI builds (default OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh cmake make emscripten nlohmann-json3-dev fonts-liberation
scripts/build.sh web:Molvendra >/dev/null
echo "The page is in $(cd build/web/site && pwd)"
