#!/usr/bin/env bash
# Builds the game and runs every test: unit tests and scenario files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WG_BUILD_DIR:-build}
# Relative to the project, unless absolute.
case "$build" in /*) ;; *) build="$root/$build" ;; esac
"$root/scripts/ensure.sh" "$build" "$@"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
