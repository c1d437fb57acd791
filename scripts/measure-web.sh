#!/usr/bin/env bash
# The page's weight, without and with its fonts, and the time from the start of its load to the
# window shown in headless Chromium (tests/web/measure.js). Builds the page first (the preset web,
# into build/web).    RUNS loads measured (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh tests >/dev/null
scripts/build.sh web >/dev/null
node tests/web/measure.js build/web/site
