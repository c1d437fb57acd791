#!/usr/bin/env bash
# Takes docs/screenshot-web.png: the page after a purchase (13 x "+", Cola) in headless Chromium.
# Builds the page first (the preset web, into build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web-tests >/dev/null
scripts/build.sh web
node tests/web/screenshot.js build/web/site docs/screenshot-web.png
echo docs/screenshot-web.png
