#!/usr/bin/env bash
# Takes docs/screenshot-web.png, docs/screenshot-web-dark.png and docs/screenshot-web-phone.png: the
# page after a purchase (13 x "+", Cola) in headless Chromium, in the browser's light scheme, in its
# dark one, and on a phone held upright.
# Builds the page first (the preset web, into build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web-tests >/dev/null
scripts/build.sh web
node tests/web/screenshot.js build/web/site docs/screenshot-web.png light
node tests/web/screenshot.js build/web/site docs/screenshot-web-dark.png dark
node tests/web/screenshot.js build/web/site docs/screenshot-web-phone.png phone
echo docs/screenshot-web.png docs/screenshot-web-dark.png docs/screenshot-web-phone.png
