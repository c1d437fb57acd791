#!/usr/bin/env bash
# Installs what building and running Molvendra needs if anything is missing, builds the program
# alone (no tests) and starts it.
#   BUILD_DIR build directory (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/setup.sh program
BUILD_DIR=$build scripts/build.sh program
exec "$build/src/app/Molvendra"
