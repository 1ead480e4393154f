#!/usr/bin/env bash
# Builds the game if needed and plays it. The build's progress shows on stderr: the first build
# takes minutes, and a silent prompt looks like a hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x "$root/build/app/wildguard" ]; then
  echo "play.sh: building Wildguard in build/ first (the first build takes a few minutes)" >&2
else
  echo "play.sh: bringing the build up to date" >&2
fi
"$root/scripts/ensure.sh" build >&2
exec "$root/build/app/wildguard" play "$@"
