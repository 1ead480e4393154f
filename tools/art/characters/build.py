#!/usr/bin/env python3
"""Rebuilds every person and animal of the game:

    python3 tools/art/characters/build.py [--report]

writes assets/models/characters/*.glb (people, one humanoid rig and its clips) and
assets/models/animals/*.glb (the quadrupeds and the eagle). Only the Python standard library is
needed; the output is the same byte for byte each time. --report prints each model's triangles,
bounds and clips (the figures of docs/art/characters.md)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animals  # noqa: E402
import humanoid  # noqa: E402
import people  # noqa: E402
import report  # noqa: E402
from camouflage import camouflage  # noqa: E402
from gaits import calibrate, settle  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
CAMOUFLAGED = {"soldier": ("Shirt", "Trousers", "Camo")}
GAITS = {}  # model: {cycle: (seconds, measured speed of the planted feet)}


def _check_materials(name, parts, materials):
    known = {m[0] for m in materials}
    missing = sorted(set(parts) - known)
    if missing:
        raise SystemExit("%s: parts use materials without a colour: %s" % (name, ", ".join(missing)))


def build_people(out):
    """Every person on the humanoid rig; the walk and run are timed once, on the ranger."""
    os.makedirs(out, exist_ok=True)
    written = []
    clips, found = None, {}
    for name, (outfit, colours) in people.PEOPLE.items():
        parts = humanoid.body(outfit)
        if name in CAMOUFLAGED:
            camouflage(parts, CAMOUFLAGED[name], seed=len(name))
        materials = people.materials(colours)
        _check_materials(name, parts, materials)
        path = os.path.join(out, name + ".glb")

        def write(p, c, name=name, materials=materials, parts=parts):
            humanoid.RIG.write(p, name, materials, parts, c, rest=humanoid.REST)
        if clips is None:
            clips, found = calibrate(write, path, humanoid.CLIPS, humanoid.SPEEDS, ["FootL", "FootR"])
        settle(write, path, clips)
        written.append(path)
    GAITS["characters (every person)"] = found
    return written


def build_animals(out):
    os.makedirs(out, exist_ok=True)
    written = []
    for name, build in animals.ANIMALS.items():
        path = os.path.join(out, name + ".glb")
        found = build(path)
        if found:
            GAITS["animals/" + name] = found
        written.append(path)
    return written


def main():
    files = build_people(os.path.join(ROOT, "assets", "models", "characters"))
    files += build_animals(os.path.join(ROOT, "assets", "models", "animals"))
    if "--report" in sys.argv:
        for path in files:
            print(report.describe(path, ROOT))
        for model, cycles in GAITS.items():
            print("%s: " % model + ", ".join("%s %.3f s, feet slide back at %.2f m/s" % (c, d, v)
                                              for c, (d, v) in cycles.items()))


if __name__ == "__main__":
    main()
