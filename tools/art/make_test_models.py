#!/usr/bin/env python3
"""Builds the project's test models: assets/models/test_figure.glb (a skinned figure, clips "idle"
and "walk") and assets/models/test_crate.glb (a wooden crate with its own plank texture), and the
model reader's fuzzing seed, fuzz/corpus/fuzz_model/seed.glb.

    python3 tools/art/make_test_models.py [OUTPUT_DIR]     (default: assets/models)

Only the Python standard library is needed; the output is reproducible byte for byte."""

import math
import os
import sys

from glb_writer import Glb, box, merge, png_bytes, quat_axis_angle, srgb

X, Z = (1, 0, 0), (0, 0, 1)


def translation_inverse(p):
    """Column-major inverse bind matrix of a joint that rests at p, unturned."""
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1]


def figure(path):
    g = Glb()
    # The joints, each resting unturned; local places relative to the parent joint.
    joints = [  # name, parent index in this list, place in the model
        ("Hips", None, (0.0, 0.9, 0.0)),
        ("Spine", 0, (0.0, 1.15, 0.0)),
        ("Head", 1, (0.0, 1.52, 0.0)),
        ("ArmL", 1, (0.25, 1.52, 0.0)),
        ("ArmR", 1, (-0.25, 1.52, 0.0)),
        ("LegL", 0, (0.1, 0.9, 0.0)),
        ("LegR", 0, (-0.1, 0.9, 0.0)),
    ]
    khaki, olive, orange, skin = srgb("#B9A36B"), srgb("#5E6B3A"), srgb("#F28C28"), srgb("#D9A77C")
    parts = {  # material name: boxes (centre, size, joint)
        "Shirt": [((0, 1.33, 0), (0.42, 0.42, 0.24), 1), ((0.3, 1.3, 0), (0.11, 0.5, 0.11), 3),
                  ((-0.3, 1.3, 0), (0.11, 0.5, 0.11), 4)],
        "Trousers": [((0, 1.0, 0), (0.36, 0.22, 0.22), 0), ((0.1, 0.46, 0), (0.14, 0.88, 0.15), 5),
                     ((-0.1, 0.46, 0), (0.14, 0.88, 0.15), 6)],
        "Skin": [((0, 1.65, 0), (0.24, 0.26, 0.24), 2), ((0.3, 1.0, 0), (0.1, 0.1, 0.1), 3),
                 ((-0.3, 1.0, 0), (0.1, 0.1, 0.1), 4)],
        "Accent": [((0, 1.76, 0), (0.27, 0.05, 0.27), 2), ((0.3, 1.42, 0), (0.13, 0.06, 0.13), 3)],
    }
    colours = {"Shirt": khaki, "Trousers": olive, "Skin": skin, "Accent": orange}
    primitives = []
    for name, boxes in parts.items():
        material = g.material(name, colours[name], roughness=0.85,
                              emissive=[0.2, 0.08, 0.0] if name == "Accent" else None)
        primitives.append(g.primitive(merge([box(c, s, None, joint=j) for c, s, j in boxes]), material))
    mesh = g.mesh("TestFigure", primitives)

    nodes = []
    for i, (name, parent, place) in enumerate(joints):
        origin = (0, 0, 0) if parent is None else joints[parent][2]
        local = [round(place[k] - origin[k], 6) for k in range(3)]
        nodes.append(g.node(name, translation=local))
    for i, (_, parent, _) in enumerate(joints):
        if parent is not None:
            g.doc["nodes"][nodes[parent]].setdefault("children", []).append(nodes[i])
    body = g.node("Body", mesh=mesh, skin=0)
    root = g.node("TestFigure", children=[body, nodes[0]])
    g.doc["scenes"][0]["nodes"] = [root]
    g.skin("Ranger", nodes, [translation_inverse(p) for _, _, p in joints])

    def swing(node, axis, amplitude, period, keys, phase=0.0):
        times = [round(period * k / keys, 6) for k in range(keys + 1)]
        values = [quat_axis_angle(axis, amplitude * math.sin(2 * math.pi * (t / period + phase))) for t in times]
        return (node, "rotation", times, values, "LINEAR")

    hips = joints[0][2]
    idle = [swing(nodes[1], X, 2.0, 2.0, 4), swing(nodes[3], Z, 3.0, 2.0, 4), swing(nodes[4], Z, -3.0, 2.0, 4),
            (nodes[0], "translation", [0.0, 1.0, 2.0], [hips, (0, hips[1] - 0.01, 0), hips], "LINEAR")]
    g.clip("idle", idle)
    # One stride a second, facing +z (a turn by -x swings a leg forward): legs and arms swing in
    # opposition, the hips bob twice a stride.
    walk = [swing(nodes[5], X, -30.0, 1.0, 8), swing(nodes[6], X, 30.0, 1.0, 8),
            swing(nodes[3], X, 20.0, 1.0, 8), swing(nodes[4], X, -20.0, 1.0, 8),
            (nodes[0], "translation", [round(k / 8, 6) for k in range(9)],
             [(0, round(hips[1] + 0.03 * abs(math.sin(2 * math.pi * k / 8)), 6), 0) for k in range(9)], "LINEAR")]
    g.clip("walk", walk)
    g.write(path)


def plank_texture(size=64):
    """Three planks across with dark seams, a grain of stripes and a little seeded noise."""
    light, mid, dark = (0xC2, 0xA1, 0x6E), (0x9C, 0x7A, 0x4E), (0x7A, 0x5A, 0x38)
    seed = 12345
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = ((seed >> 16) % 17 - 8) / 255.0
            plank, within = divmod(y, size // 3 + 1)
            if within == 0:
                c = dark
            else:
                grain = 0.5 + 0.5 * math.sin(x * 0.35 + plank * 2.1 + math.sin(y * 0.7) * 0.8)
                c = tuple(mid[i] + (light[i] - mid[i]) * grain for i in range(3))
            row.append(tuple(max(0, min(255, int(c[i] * (1 + noise)))) for i in range(3)))
        rows.append(row)
    return png_bytes(size, size, rows)


def crate(path):
    g = Glb()
    planks = g.material("Planks", [1, 1, 1, 1], roughness=0.9, texture=g.texture(plank_texture()))
    frame = g.material("Frame", srgb("#7A5A38"), roughness=0.95)
    side = 0.8
    body = box((0, side / 2, 0), (side - 0.02, side - 0.02, side - 0.02), (1, 1, 1, 1), shade=0.9)
    body.pop("colors")
    posts = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            posts.append(box((sx * (side / 2 - 0.04), side / 2, sz * (side / 2 - 0.04)), (0.09, side, 0.09)))
    posts = merge(posts)
    posts.pop("uvs")
    mesh = g.mesh("TestCrate", [g.primitive(body, planks), g.primitive(posts, frame)])
    g.doc["scenes"][0]["nodes"] = [g.node("TestCrate", mesh=mesh)]
    g.write(path)


def fuzz_seed(path):
    """A tiny model using every part the reader knows (texture, skin, clip), small enough for the
    fuzzer's input limit: the seed of fuzz/fuzz_model.cpp."""
    g = Glb()
    texture = g.texture(png_bytes(2, 2, [[(0xF2, 0x8C, 0x28), (0x6F, 0xA3, 0x4B)], [(0x6F, 0xA3, 0x4B), (0xF2, 0x8C, 0x28)]]))
    lit = g.material("Lit", [1, 1, 1, 1], texture=texture)
    unlit = g.material("Unlit", srgb("#F4C542"), unlit=True)
    cube = box((0, 0.5, 0), (1, 1, 1), joint=0)
    mesh = g.mesh("Seed", [g.primitive(cube, lit), g.primitive(box((0, 1.2, 0), (0.3, 0.3, 0.3)), unlit)])
    joint = g.node("Joint", translation=[0, 0, 0])
    body = g.node("Body", mesh=mesh, skin=0)
    g.doc["scenes"][0]["nodes"] = [g.node("Seed", children=[body, joint])]
    g.skin("Seed", [joint], [translation_inverse((0, 0, 0))])
    g.clip("spin", [(joint, "rotation", [0.0, 1.0], [quat_axis_angle((0, 1, 0), 0), quat_axis_angle((0, 1, 0), 90)], "LINEAR"),
                    (joint, "scale", [0.0, 0.5], [(1, 1, 1), (1.2, 1.2, 1.2)], "STEP")], loop=False)
    g.write(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "models")
    os.makedirs(out, exist_ok=True)
    figure(os.path.join(out, "test_figure.glb"))
    crate(os.path.join(out, "test_crate.glb"))
    seeds = os.path.join(here, "..", "..", "fuzz", "corpus", "fuzz_model")
    os.makedirs(seeds, exist_ok=True)
    fuzz_seed(os.path.join(seeds, "seed.glb"))


if __name__ == "__main__":
    main()
