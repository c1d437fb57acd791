#!/usr/bin/env bash
# The page's weight, every file raw and gzipped, and how soon it answers a tap on "+" in headless
# Chromium, on a desktop and on a phone (360 x 740, touch, the processor four times slower), against
# a plain static page with the same elements, style sheet and fonts and a one-line click handler,
# all measured in one run, with the ratios (tests/web/measure.js). Builds the site and the single
# file first (the preset web, into build/web).    RUNS rounds measured (default 20)
#   --write-docs  also writes the figures into its section of docs/measurements.md
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/measurements.sh
measurements_options "$@"
scripts/setup.sh web-tests >/dev/null
scripts/build.sh web:Molvendra_site,Molvendra_single
if [ "$write_docs" != 1 ]; then
  exec node tests/web/measure.js build/web/site build/web/Molvendra.html
fi
figures=$(mktemp)
page=$(mktemp)
trap 'rm -f "$figures" "$page"' EXIT
node tests/web/measure.js --markdown "$figures" build/web/site build/web/Molvendra.html
{ measurements_machine; echo; cat "$figures"; } >"$page"
write_measurements measure-web.sh "$page"
