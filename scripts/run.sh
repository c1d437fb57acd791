#!/usr/bin/env bash
# Installs what building and running Molvendra needs if anything is missing, builds the program
# alone (the preset program: no tests) into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh program
scripts/build.sh program
exec build/src/app/Molvendra
