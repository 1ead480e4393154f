#!/usr/bin/env bash
# Builds the game and runs every test: unit tests and scenario files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WG_BUILD_DIR:-build}
"$root/scripts/ensure.sh" "$build" "$@"
cd "$root/$build"
ctest --output-on-failure -j "$(nproc)"
