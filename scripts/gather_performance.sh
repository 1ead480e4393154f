#!/usr/bin/env bash
# Writes docs/performance.md from the per-module sections in docs/performance/ (run after editing one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/performance.md"
{
  echo "# Performance"
  echo
  echo "Figures of the engine's and the game's hot paths, measured with Google Benchmark (\`bench/\`)."
  echo "Build the benchmarks with \`scripts/test.sh\` (they are part of the default build), then run the"
  echo "command given in each section from the repository root. Each section is kept in"
  echo "\`docs/performance/<module>.md\`; this page gathers them (\`scripts/gather_performance.sh\`)."
  for section in core store scenefile models skinning particles physics framecost nav terrain level ads env content desktop camera sound tools; do
    file="$root/docs/performance/$section.md"
    [ -f "$file" ] || continue
    echo
    # Every heading of a section goes one level down here (outside code blocks).
    awk '/^```/ { fence = !fence } !fence && /^#/ { $0 = "#" $0 } { print }' "$file"
  done
} > "$out"
