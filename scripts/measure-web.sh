#!/usr/bin/env bash
# The page's weight, every file raw and gzipped, and its time to interactive in headless Chromium
# against a plain static page with the same elements, style sheet and fonts, both measured in one
# run, with the ratio (tests/web/measure.js).
#   BUILD_DIR build directory (default build); the page is built into its web/ and the tools that
#   drive Chromium installed into its web-node/, as the tests do    RUNS loads measured (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/install-missing.sh chromium
tests/web/prepare.sh "$build" >/dev/null
NODE_PATH="$build/web-node/node_modules" node tests/web/measure.js "$build/web/site" "$build/web/Molvendra.html"
