#!/usr/bin/env python3
"""Rebuilds the levels' art: the nature models (assets/models/nature/), each level's height map
(assets/textures/terrain/levelNN.png) and the drawn ground, paths, water and dressing written into
assets/prefabs/Level01.json .. Level16.json (their "Landscape" and "Dressing" objects, replaced on
every run; nothing else of a level changes but its Ground no longer drawing, its skies taking the
palette's colours and its own blocking-out nature drawn with the nature models),
and the main menu's backdrop and camera (assets/scenes/MainMenu.json, assets/textures/terrain/menu.png).

    python3 tools/art/levels/build.py            (from the project's root)

Only the Python standard library is needed; the output is reproducible byte for byte."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import level_dressing  # noqa: E402
import menu_backdrop  # noqa: E402
import nature  # noqa: E402
from level_plans import LEVELS  # noqa: E402
from make_terrain_heightmaps import png16_grey  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))


def build_level(number, plan):
    path = os.path.join(ROOT, "assets", "prefabs", "Level%02d.json" % number)
    with open(path) as f:
        level = json.load(f)
    dresser = level_dressing.Dresser(number, level, plan)
    n, samples = dresser.heights()
    with open(os.path.join(ROOT, "assets", "textures", "terrain", "level%02d.png" % number), "wb") as f:
        f.write(png16_grey(n, n, samples))
    dresser.apply()
    with open(path, "w") as f:
        f.write(json.dumps(level, indent=2) + "\n")
    placed = len(level["children"][-1]["children"])
    print("Level%02d: %d x %d m of ground, %d dressing objects" % (number, dresser.size, dresser.size, placed))


def main():
    for name, count in nature.build(os.path.join(ROOT, "assets", "models", "nature")).items():
        print("nature/%-16s %4d triangles" % (name + ".glb", count))
    only = [int(a) for a in sys.argv[1:]]
    for number, plan in sorted(LEVELS.items()):
        if not only or number in only:
            build_level(number, plan)
    if not only:
        menu_backdrop.write(ROOT, png16_grey)


if __name__ == "__main__":
    main()
