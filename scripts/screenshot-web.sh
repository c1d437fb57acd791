#!/usr/bin/env bash
# Takes docs/screenshot-web.png: the page after a purchase (13 x "+", Cola) in headless Chromium.
# Builds the page first as the web tests do (into BUILD_DIR/web, default build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/install-missing.sh chromium
tests/web/prepare.sh "$build" >/dev/null
NODE_PATH="$build/web-node/node_modules" node tests/web/screenshot.js "$build/web/site" docs/screenshot-web.png
echo docs/screenshot-web.png
