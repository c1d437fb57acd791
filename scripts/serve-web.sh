#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built, on this computer only (127.0.0.1), with Python's
# http.server, and prints its address. Ctrl+C stops it.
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
# Python names the address it listens on ("Serving HTTP on 127.0.0.1 port 8000 (http://...)"),
# unbuffered, so that a program that started this script can read it at once.
exec python3 -u -m http.server --bind 127.0.0.1 --directory "$folder" "$port"
