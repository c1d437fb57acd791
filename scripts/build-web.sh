#!/usr/bin/env bash
# Builds Molvendra as a static web page with Debian's emscripten (the preset web): index.html, the
# .js, the .wasm, the fonts, the icons, the web app manifest and the service worker in one folder,
# and the same page in one file; it prints both paths last. Any static web server can host that
# folder; scripts/serve-web.sh serves it on this computer.
#   MOLVENDRA_WERROR  ON: compiler warnings are errors, as CI builds (default OFF)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web
scripts/build.sh web:Molvendra_site,Molvendra_single
echo "The page is in $(cd build/web/site && pwd), and in one file in $(cd build/web && pwd)/Molvendra.html"
