#!/usr/bin/env python3
"""The levels' set pieces that were drawn as plain boxes: the hunters' hideout door, the open
clearing before it and the overlook's cover slabs (level 8), the mine shaft (level 11), the cliff edge along the convoy's road
(level 13) and the fortress moat's stone banks (level 16). Each is built with the props kit at the
size its level draws it, about the place its object stands (the ground at y = 0), then fitted to
the object's unit box, so the object's scale stretches it back and its collider, trigger and
position stay as they were.

    python3 tools/art/levels/set_pieces.py          (from the project's root)

writes assets/models/set_pieces/*.glb, byte for byte the same each time.

A model's +x is its object's left (glTF is right-handed, the world left-handed): the cliff's drop,
at the world's +x, is built at -x."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(HERE, "..", "props"))

from kit import Model, write_models, box, cyl, fitted, slab, turned_x, turned_z  # noqa: E402

ORANGE, GLOW = "#F28C28", {"emissive": [0.35, 0.16, 0.0]}
ROCK, ROCK_DARK, ROCK_LIGHT = "#8E8E86", "#6E6F6A", "#B4B2A6"


class Jitter:
    """Small fixed variations (a linear congruential sequence), the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def unit(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0

    def around(self, value, spread):
        return value + (self.unit() * 2 - 1) * spread


def hideout_door():
    """The hideout's door: upright dark planks, two ledges and a brace on its outer face (-z, where
    the ranger comes from), iron straps and a ring pull. Drawn 1.2 x 2 x 0.1 about its middle."""
    m = Model("HideoutDoor")
    m.material("Planks", "#5A4634", roughness=0.95)
    m.material("Ledges", "#4A3A2A", roughness=0.95)
    m.material("Iron", "#2A2626", roughness=0.6, metallic=0.6)
    planks = 5
    for i in range(planks):
        x = -0.6 + (i + 0.5) * 1.2 / planks
        top = 2.0 - (0.04 if i % 2 else 0.0)  # uneven plank ends
        m.add("Planks", box((x, top / 2, 0.0), (1.2 / planks - 0.02, top, 0.08)))
    for y in (0.35, 1.65):
        m.add("Ledges", box((0, y, -0.06), (1.1, 0.16, 0.04)))
    m.add("Ledges", slab([[-0.5, 0.42, -0.06], [-0.38, 0.42, -0.06], [0.5, 1.58, -0.06], [0.38, 1.58, -0.06]], 0.035))
    for y in (0.35, 1.65):  # the straps run from the hinge side across each ledge
        m.add("Iron", box((0.38, y, -0.085), (0.42, 0.05, 0.015)))
    m.add("Iron", cyl((-0.42, 1.0, -0.07), (-0.42, 1.0, -0.1), 0.045, sides=6))
    m.add("Iron", box((-0.42, 0.92, -0.1), (0.1, 0.1, 0.02)))
    return fitted(m, (1.2, 2.0, 0.1), centre=(0, 1.0, 0))


def overlook_slabs():
    """The overlook: flat stone slabs laid on the ground to crouch on, two upright slabs for cover
    facing the hideout (+z) and an orange-topped stake marking the place. Drawn 3 x 1 x 1 about a
    point a metre above the ground."""
    m = Model("OverlookSlabs")
    m.material("Stone", ROCK, roughness=0.95)
    m.material("StoneDark", ROCK_DARK, roughness=0.95)
    m.material("Stake", "#7A5A38", roughness=0.9)
    m.material("Mark", ORANGE, **GLOW)
    j = Jitter(8)
    for i, x in enumerate((-1.0, 0.05, 1.05)):  # the flat slabs, a little apart and askew
        w, d = j.around(0.95, 0.08), j.around(0.8, 0.08)
        z = j.around(-0.1, 0.06)
        tilt = j.around(0.0, 0.025)
        m.add("Stone" if i % 2 == 0 else "StoneDark",
              slab([[x - w / 2, 0.05 + tilt, z - d / 2], [x + w / 2, 0.05 - tilt, z - d / 2],
                    [x + w / 2 * 0.94, 0.05 - tilt, z + d / 2], [x - w / 2 * 1.04, 0.05 + tilt, z + d / 2]], 0.1))
    for x, lean in ((-0.7, 6.0), (0.6, -5.0)):  # the cover, leaning a little towards the ranger
        up = turned_x(box((0, 0.38, 0), (j.around(1.0, 0.1), 0.76, 0.16), taper=0.85), -8.0, (x, 0, 0.38))
        m.add("StoneDark", turned_z(up, lean, (0, 0, 0)))
    m.add("Stake", cyl((1.45, 0.0, 0.3), (1.45, 0.9, 0.3), 0.05, sides=6))
    m.add("Mark", cyl((1.45, 0.9, 0.3), (1.45, 1.05, 0.3), 0.06, 0.03, sides=6))
    return fitted(m, (3.0, 1.0, 1.0), centre=(0, 1.0, 0))


def hideout_clearing():
    """The open ground before the hideout, where the hunters would see the ranger: trampled bare
    earth, two stumps, and an alarm line of tin cans strung on stakes along its near edge (-z),
    in the hazards' dark red. Drawn 4 x 1 x 3 about a point a metre above the ground."""
    m = Model("HideoutClearing")
    m.material("Earth", "#7A5A38", roughness=1.0)
    m.material("Stump", "#5A4634", roughness=0.95)
    m.material("Cut", "#C2A16E", roughness=0.9)
    m.material("Line", "#2A2626", roughness=0.8)
    m.material("Cans", "#8A2E2A", roughness=0.5, metallic=0.4)
    m.add("Earth", slab([[-1.9, 0.015, -1.3], [1.8, 0.015, -1.45], [1.95, 0.015, 1.35], [-1.75, 0.015, 1.4]], 0.02))
    for x, z, r in ((-1.3, 0.7, 0.22), (1.2, 0.9, 0.18)):
        m.add("Stump", cyl((x, 0.0, z), (x, 0.35, z), r, r * 0.9, sides=7))
        m.add("Cut", cyl((x, 0.35, z), (x, 0.37, z), r * 0.9, sides=7))
    for x in (-1.95, 1.95):
        m.add("Stump", cyl((x, 0.0, -1.45), (x, 0.55, -1.45), 0.04, sides=5))
    m.add("Line", box((0, 0.5, -1.45), (3.9, 0.015, 0.015)))
    for k in range(5):
        x = -1.4 + k * 0.7
        m.add("Cans", cyl((x, 0.38, -1.45), (x, 0.48, -1.45), 0.035, sides=6))
    return fitted(m, (4.0, 1.0, 3.0), centre=(0, 1.0, 0))


def mine_shaft_collar():
    """The mine shaft's mouth: a black void framed by a collar of squared timbers, spoil heaped on
    its corners. Drawn 4 x 0.1 x 4, its object's middle 5 cm above the ground."""
    m = Model("MineShaftCollar")
    m.material("Void", "#0A0908", roughness=1.0)
    m.material("Timber", "#5A4634", roughness=0.95)
    m.material("TimberEnd", "#7A5A38", roughness=0.95)
    m.material("Spoil", "#6E5A44", roughness=1.0)
    m.add("Void", box((0, 0.02, 0), (1.8, 0.04, 1.8)))
    for layer, y in enumerate((0.1, 0.3)):  # two courses of logs, crossing at the corners
        for s in (-1, 1):
            if layer % 2 == 0:
                m.add("Timber", box((0, y, s * 1.05), (2.6, 0.2, 0.28)))
            else:
                m.add("Timber", box((s * 1.05, y, 0), (0.28, 0.2, 2.6)))
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.add("TimberEnd", box((sx * 1.05, 0.42, sz * 1.05), (0.32, 0.04, 0.32)))
            m.add("Spoil", box((sx * 1.6, 0.1, sz * 1.6), (0.8, 0.2, 0.8), taper=0.4))
    return fitted(m, (4.0, 0.1, 4.0), centre=(0, 0.05, 0))


def mine_shaft_frame():
    """The shaft's head frame behind its mouth: the crossbeam on two posts with braces, a pulley and
    a warning board hung from the beam. Drawn 4.6 x 0.3 x 0.3 about the beam, 1.5 m up."""
    m = Model("MineShaftFrame")
    m.material("Timber", "#5A4634", roughness=0.95)
    m.material("Iron", "#2A2626", roughness=0.6, metallic=0.6)
    m.material("Warning", "#D9432F", roughness=0.8)
    m.material("Stripe", "#F4C542", roughness=0.8)
    m.add("Timber", box((0, 1.5, 0), (4.6, 0.3, 0.3)))
    for s in (-1, 1):
        m.add("Timber", box((s * 2.1, 0.7, 0), (0.26, 1.4, 0.26)))
        m.add("Timber", slab([[s * 2.0, 0.9, 0], [s * 2.0, 1.05, 0], [s * 1.45, 1.38, 0], [s * 1.3, 1.38, 0]], 0.14))
    m.add("Iron", cyl((-0.1, 1.28, 0.05), (0.1, 1.28, 0.05), 0.2, sides=10))
    m.add("Iron", cyl((0, 1.28, 0.25), (0, 0.35, 0.25), 0.015, sides=4))  # the rope down the shaft
    m.add("Warning", box((1.1, 1.05, 0.1), (0.7, 0.4, 0.04)))
    m.add("Stripe", box((1.1, 1.05, 0.125), (0.56, 0.1, 0.02)))
    return fitted(m, (4.6, 0.3, 0.3), centre=(0, 1.5, 0))


def cliff_edge():
    """The road's cliff edge: broken rock shelving away from the road, cracked slabs leaning over
    the lip and a face dropping 14 m into the gorge. Drawn 6 x 2 x 58 about a point a metre up;
    the road side is at +x here (the world's -x), the drop at -x (the world's +x)."""
    m = Model("CliffEdge")
    m.material("Rock", ROCK, roughness=0.95)
    m.material("RockDark", ROCK_DARK, roughness=0.95)
    m.material("RockLight", ROCK_LIGHT, roughness=0.95)
    m.material("Crack", "#2A2626", roughness=1.0)
    j = Jitter(13)
    length, step = 58.0, 4.0
    rows = int(length / step)
    for i in range(rows):
        z0 = -length / 2 + i * step
        zc = z0 + step / 2
        # the shelf nearest the road: low, pale, nearly flat
        w = j.around(2.2, 0.3)
        near = box((0, 0, 0), (w, j.around(0.2, 0.06), step * j.around(0.9, 0.06)), taper=0.8)
        m.add("Rock", turned_z(near, j.around(-3.0, 2.0), (2.9 - w / 2, 0.06, zc + j.around(0, 0.3))))
        # the middle shelf: higher broken slabs, tilted towards the drop
        mid = box((0, 0, 0), (j.around(2.0, 0.25), 0.3, step * j.around(0.85, 0.08)), taper=0.85)
        m.add("RockDark", turned_z(mid, j.around(-8.0, 4.0), (j.around(0.2, 0.3), 0.12, zc + j.around(0, 0.4))))
        # the lip: slabs breaking off over the edge
        lip = box((0, 0, 0), (1.6, 0.34, step * j.around(0.7, 0.12)), taper=0.7)
        m.add("RockDark", turned_z(lip, j.around(16.0, 6.0), (-2.1, 0.0, zc + j.around(0, 0.6))))
        if i % 3 == 1:  # a loose pale boulder here and there on the shelf
            m.add("RockLight", box((j.around(0.9, 0.6), 0.25, zc + j.around(0, 1.2)), (0.6, 0.45, 0.5), taper=0.6))
        # the cracks between the shelves
        m.add("Crack", box((1.45 + j.around(0, 0.15), 0.03, zc), (0.12, 0.06, step * 0.8)))
        if i % 2 == 0:
            m.add("Crack", box((-0.95, 0.05, zc + j.around(0, 0.5)), (0.1, 0.1, step * 0.6)))
    # the face: two steps of rock falling into the gorge
    m.add("RockDark", box((-3.0, -3.5, 0), (0.8, 7.0, length), taper=1.0))
    m.add("Rock", box((-3.6, -10.5, 0), (0.9, 7.4, length)))
    return fitted(m, (6.0, 2.0, 58.0), centre=(0, 1.0, 0))


def moat_banks():
    """The fortress moat's stone banks: coping stones along its rim, a hand above the water's top,
    walls down to the ground outside, and the moat's dark bed. Drawn 6 x 0.6 x 32 about a point
    0.3 m up, as the moat's water is; the water is the moat's own surface, drawn by the water pass."""
    m = Model("MoatBanks")
    m.material("Coping", ROCK, roughness=0.9)
    m.material("Wall", ROCK_DARK, roughness=0.95)
    m.material("WallDark", "#5A5B57", roughness=0.95)
    m.material("Bed", "#2E3A30", roughness=1.0)
    w, d, top = 6.0, 32.0, 0.72
    m.add("Bed", box((0, 0.01, 0), (w, 0.02, d)))
    j = Jitter(16)
    # the long sides, in blocks, so the coping reads as laid stones
    blocks = 16
    for s in (-1, 1):
        m.add("Wall", box((s * (w / 2 + 0.2), top / 2 - 0.04, 0), (0.4, top - 0.08, d + 0.8)))
        m.add("WallDark", box((s * (w / 2 + 0.45), 0.2, 0), (0.2, 0.4, d + 1.2), taper=0.9))  # the footing
        for b in range(blocks):
            z = -d / 2 - 0.4 + (b + 0.5) * (d + 0.8) / blocks
            m.add("Coping", box((s * (w / 2 + 0.2), top - 0.04 + j.around(0, 0.015), z),
                                (0.5, 0.1, (d + 0.8) / blocks - 0.06)))
    for s in (-1, 1):  # the ends
        m.add("Wall", box((0, top / 2 - 0.04, s * (d / 2 + 0.2)), (w, top - 0.08, 0.4)))
        for b in range(4):
            x = -w / 2 + (b + 0.5) * w / 4
            m.add("Coping", box((x, top - 0.04, s * (d / 2 + 0.2)), (w / 4 - 0.06, 0.1, 0.5)))
    return fitted(m, (w, 0.6, d), centre=(0, 0.3, 0))


def models():
    return {
        "hideout_door.glb": hideout_door(),
        "overlook_slabs.glb": overlook_slabs(),
        "hideout_clearing.glb": hideout_clearing(),
        "mine_shaft_collar.glb": mine_shaft_collar(),
        "mine_shaft_frame.glb": mine_shaft_frame(),
        "cliff_edge.glb": cliff_edge(),
        "moat_banks.glb": moat_banks(),
    }


def main():
    write_models(ROOT, "set_pieces", models(), 22)


if __name__ == "__main__":
    main()
