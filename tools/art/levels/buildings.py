#!/usr/bin/env python3
"""The levels' small buildings that stand in a scaled box's place: the ranger post of the jeep
road, the hunters' hideout and the farm house. Each is a cabin (walls, corner posts, a pitched
roof with its ridge along x, windows, a door or sign on its front at -z) built of the props kit's
shapes at the size its level draws it, then fitted to the unit box, so the level's scale and
collider stay as they were.

    python3 tools/art/levels/buildings.py          (from the project's root)

writes assets/models/buildings/*.glb, byte for byte the same each time."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(HERE, "..", "props"))

from kit import Model, write_models, box, extrude_x, fitted, slab  # noqa: E402

ORANGE, GLOW = "#F28C28", {"emissive": [0.35, 0.16, 0.0]}


def cabin(name, size, walls, trim, roof, door=None, sign=False, windows=2):
    """A cabin drawn `size` (w, h, d) metres: walls up to two thirds of the height, the roof above.
    `door`: the door's colour, or None where the level draws its own door in front."""
    w, h, d = size
    eave = h * 0.68
    m = Model(name)
    m.material("Walls", walls, roughness=0.95)
    m.material("Trim", trim, roughness=0.9)
    m.material("Roof", roof, roughness=0.9)
    m.material("Glass", "#9CC9EE", roughness=0.15)
    if door:
        m.material("Door", door, roughness=0.9)
    if sign:
        m.material("Sign", ORANGE, **GLOW)
    m.add("Walls", box((0, eave / 2, 0), (w - 0.3, eave, d - 0.3)))
    for x in (-w / 2 + 0.2, w / 2 - 0.2):  # corner posts
        for z in (-d / 2 + 0.2, d / 2 - 0.2):
            m.add("Trim", box((x, eave / 2, z), (0.3, eave, 0.3)))
    m.add("Trim", box((0, 0.1, 0), (w, 0.2, d)))  # the sill beam all round
    m.add("Trim", box((0, eave - 0.1, 0), (w - 0.1, 0.2, d - 0.1)))
    # gables and the two roof planes, meeting at a ridge along x; the eaves overhang a little
    m.add("Walls", extrude_x([(-d / 2 + 0.15, eave), (d / 2 - 0.15, eave), (0, h - 0.12)], -w / 2 + 0.15, w / 2 - 0.15))
    over = 0.15
    for s in (1, -1):
        m.add("Roof", slab([[-w / 2, eave - 0.05, s * (d / 2 + over)], [-w / 2, h - 0.12, 0],
                            [w / 2, h - 0.12, 0], [w / 2, eave - 0.05, s * (d / 2 + over)]], 0.12))
    m.add("Trim", box((0, h - 0.06, 0), (w, 0.12, 0.2)))  # the ridge board
    front = -d / 2 + 0.12
    spots = [-(w / 4 + 0.3), w / 4 + 0.3] if windows == 2 else [w * k / (windows + 1) - w / 2 for k in range(1, windows + 1)]
    for x in spots:
        m.add("Glass", box((x, eave * 0.55, front - 0.05), (0.9, 0.7, 0.06)))
        m.add("Trim", box((x, eave * 0.55 - 0.42, front - 0.08), (1.1, 0.12, 0.1)))
        m.add("Glass", box((x, eave * 0.55, -front + 0.05), (0.9, 0.7, 0.06)))
    if door:
        m.add("Door", box((0, 1.0, front - 0.05), (1.1, 2.0, 0.1)))
        m.add("Trim", box((0, 2.05, front - 0.08), (1.3, 0.12, 0.12)))
    if sign:
        m.add("Sign", box((0, eave + 0.25 * (h - eave), -d / 2 - 0.02), (min(2.4, w * 0.4), 0.35, 0.06)))
    return fitted(m, size, centre=(0, h / 2, 0))


def models():
    return {
        # the jeep road's ranger post: logs under the station's green roof, an orange sign
        "ranger_post.glb": cabin("RangerPost", (8.0, 3.6, 4.0), "#9C7A4E", "#7A5A38", "#5E6B3A",
                                 door="#7A5A38", sign=True),
        # the hunters' hideout: weathered dark planks under a rusty roof; its door is the level's
        "hideout.glb": cabin("Hideout", (6.0, 3.0, 4.0), "#6B5A45", "#4A3A2A", "#7A3A2A", windows=1),
        # the farm house: pale walls, a red roof, three windows each side
        "farm_house.glb": cabin("FarmHouse", (10.0, 4.0, 5.0), "#D9CFB8", "#7A5A38", "#9A3B2E",
                                door="#7A5A38", windows=3),
    }


def main():
    write_models(ROOT, "buildings", models(), 16)


if __name__ == "__main__":
    main()
