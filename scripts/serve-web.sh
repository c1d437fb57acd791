#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built, on this computer only (127.0.0.1), with Python's
# http.server as a web app's host serves it (scripts/serve-web.py: each file in the Brotli or gzip
# encoding beside it, the files named by their hash kept for good), and prints its address. Ctrl+C
# stops it.
#   scripts/serve-web.sh [PORT [FOLDER]]
# PORT defaults to 8000 (0 takes a free one, printed); FOLDER to the built page, in WEB_BUILD_DIR
# (default build/web) as build-web.sh puts it.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
folder=${2:-${WEB_BUILD_DIR:-build/web}/site}
if [ ! -f "$folder/index.html" ]; then
  echo "No page in $folder: build it with scripts/build-web.sh" >&2
  exit 1
fi
# It names the address it listens on ("Serving HTTP on 127.0.0.1 port 8000 (http://...)") at once,
# so that a program that started this script can read it.
exec python3 -u scripts/serve-web.py "$port" "$folder"
