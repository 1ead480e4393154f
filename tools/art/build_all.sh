#!/bin/sh
# Rebuilds every model, texture and level dressing the game ships, from the generators in
# tools/art, into assets/. Run from anywhere; the output is the same byte for byte each time, so
# `git status` afterwards shows only what a change to a generator changed.
#
#   tools/art/build_all.sh
#
# A generator that is not in the tree (yet) is skipped with a note, not an error.
set -eu
cd "$(dirname "$0")/../.."

run() {
    if [ -f "$1" ]; then
        echo "== $1"
        python3 "$@"
    else
        echo "== $1: not there, skipped"
    fi
}

run tools/art/make_test_models.py
run tools/art/make_terrain_heightmaps.py
run tools/art/characters/build.py
run tools/art/props/build.py
run tools/art/levels/buildings.py
run tools/art/levels/set_pieces.py
# The levels come last: they place the others' models and write the level files.
run tools/art/levels/build.py
