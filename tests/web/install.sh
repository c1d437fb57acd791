#!/usr/bin/env bash
# Installs what the web tests drive Chromium with (package.json, pinned by package-lock.json) into
# the folder given, a folder of the build directory: puppeteer-core without a browser of its own, as
# the tests use the system's Chromium. Does nothing when that folder already holds this lock file's
# packages. Usage: install.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder=$1

# The lock file is copied a second time once the install has succeeded: a broken install is redone.
if cmp -s "$here/package-lock.json" "$folder/installed-lock.json"; then
  exit 0
fi
command -v npm >/dev/null || "$here/../../scripts/install-missing.sh" npm
mkdir -p "$folder"
cp "$here/package.json" "$here/package-lock.json" "$folder/"
cd "$folder"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json installed-lock.json
