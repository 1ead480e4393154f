#!/usr/bin/env bash
# Builds the game if needed and plays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure.sh" build >/dev/null
exec "$root/build/app/wildguard" play "$@"
