#!/usr/bin/env python3
"""Rebuilds the vehicles, jets, buildings and props: assets/models/vehicles/*.glb and
assets/models/props/*.glb, byte for byte the same each time, with nothing but the Python standard
library. Prints each model's triangles and size.

    python3 tools/art/props/build.py [--check]

--check builds into memory only and fails when a model leaves its triangle budget."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buildings  # noqa: E402
import jets  # noqa: E402
import vehicles  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
BUDGETS = {"vehicles": (1500, 5000), "props": (50, 1500)}


def main():
    check = "--check" in sys.argv[1:]
    failures = []
    groups = [("vehicles", list(vehicles.models()) + list(jets.models())), ("props", list(buildings.models()))]
    for folder, items in groups:
        out = os.path.join(ROOT, "assets", "models", folder)
        os.makedirs(out, exist_ok=True)
        low, high = BUDGETS[folder]
        for file_name, model, clips in items:
            tris = model.triangles()
            lo, hi = model.bounds()
            size = " x ".join("%.2f" % (hi[k] - lo[k]) for k in range(3))
            print("%-32s %6d triangles  %s m" % (folder + "/" + file_name, tris, size))
            if not low <= tris <= high:
                failures.append("%s/%s: %d triangles, outside %d..%d" % (folder, file_name, tris, low, high))
            if not check:
                model.write(os.path.join(out, file_name), clips)
    for f in failures:
        print("over budget: " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
