#!/usr/bin/env bash
# Before the web tests: builds the page into BUILD_DIR/web (scripts/build-web.sh) with the pages
# only the tests need, the core suite and the money test, and installs what drives Chromium into BUILD_DIR/web-node.
# Usage: prepare.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build=$1
start=$(date +%s%N)
WEB_BUILD_DIR="$build/web" "$here/../../scripts/build-web.sh"
cmake --build "$build/web" -j"$(nproc)" >"$build/web/tests.log" 2>&1 || { tail -50 "$build/web/tests.log"; exit 1; }
"$here/install.sh" "$build/web-node"
echo "prepared in $(( ($(date +%s%N) - start) / 1000000 )) ms"
