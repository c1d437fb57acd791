#!/usr/bin/env bash
# The page's weight, every file raw and gzipped, and its time to interactive in headless Chromium
# against a plain static page with the same elements, style sheet and fonts, both measured in one
# run, with the ratio (tests/web/measure.js). Builds the site and the single file first (the preset
# web, into build/web).    RUNS loads measured (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web-tests >/dev/null
scripts/build.sh web:Molvendra_site,Molvendra_single
node tests/web/measure.js build/web/site build/web/Molvendra.html
