#!/bin/sh
# Renders pictures of the game into a folder (not committed): every level at its start and
# mid-way, the vehicle store, the jet selection, the ranger store and the main menu, each played
# by the game itself in a window under Xvfb (build first: scripts/test.sh or cmake --build build).
#
#   scripts/render_pictures.sh OUTPUT_DIR
#   scripts/render_pictures.sh --level-pictures    # rewrites assets/textures/levels/levelNN.png,
#                                                  # each level alone, without the interface
#
# See docs/art.md ("Pictures of the game").
set -eu
if [ $# -ne 1 ]; then
    sed -n '2,10p' "$0"
    exit 2
fi
exec python3 "$(dirname "$0")/../tools/art/levels/pictures.py" "$1"
