"""The nature models: trees, bushes, rocks, grass, logs and reeds, each a few dozen to a few
hundred faceted triangles so that a level can place them by the hundred.

Every model stands on y = 0, faces +z and is 1 unit = 1 m. Each surface role has a material of its
own ("Leaves", "Bark", "Rock", "Grass", "Reed") so a level can recolour a model through
`materialOverrides`; vertex colours only shade (darker low down and inside the crown), which keeps
the palette in the materials."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import shapes  # noqa: E402
from glb_writer import Glb, srgb  # noqa: E402

PALETTE = {
    "leaves": "#6FA34B", "leaves_light": "#8DBB5A", "leaves_shade": "#4E7F3A", "tips": "#A9C96B",
    "bark": "#7A5A38", "wood": "#9C7A4E", "wood_cut": "#C2A16E",
    "rock": "#8E8E86", "rock_dark": "#6E6F6A", "rock_light": "#B4B2A6",
    "grass": "#8DBB5A", "reed": "#A9A060", "reed_head": "#7A5A38",
}


def shade(k):
    """A grey vertex colour that darkens a surface by k (1: as the material)."""
    return [round(k, 4), round(k, 4), round(k, 4), 1.0]


def lumpy(centre, radii, seed, roughness=0.22, rings=4, segments=7, flat_base=True):
    """A faceted boulder: an ellipsoid whose corners are pushed in and out by a seeded amount, the
    same corner moved the same way in every triangle that shares it, so the surface stays closed.
    With flat_base the lower half is squashed onto y = centre.y - radii.y * 0.35 (it sits, it does
    not balance)."""
    rnd = random.Random(seed)
    bumps = {}

    def corner(ring, seg):
        seg %= segments
        if ring in (0, rings):
            seg = 0
        key = (ring, seg)
        if key not in bumps:
            bumps[key] = 1.0 + rnd.uniform(-roughness, roughness)
        lat = math.pi * ring / rings - math.pi / 2
        lon = 2 * math.pi * seg / segments + (0.35 if ring % 2 else 0.0)
        k = bumps[key]
        x = centre[0] + radii[0] * k * math.cos(lat) * math.cos(lon)
        y = centre[1] + radii[1] * k * math.sin(lat)
        z = centre[2] + radii[2] * k * math.cos(lat) * math.sin(lon)
        if flat_base:
            y = max(y, centre[1] - radii[1] * 0.35)
        return [x, y, z]

    tris = []
    for r in range(rings):
        for s in range(segments):
            a, b = corner(r, s), corner(r, s + 1)
            c, d = corner(r + 1, s + 1), corner(r + 1, s)
            if r > 0:
                tris.append((a, c, b))
            if r < rings - 1:
                tris.append((a, d, c))
    return tris


def lift(tris, dy):
    return [tuple([p[0], p[1] + dy, p[2]] for p in t) for t in tris]


class Model:
    """Parts collected by material, written as one mesh with a primitive per material."""

    def __init__(self, name):
        self.name, self.parts = name, {}

    def add(self, material, colour_hex, part):
        self.parts.setdefault((material, colour_hex), []).append(part)

    def triangles(self):
        return sum(shapes.triangle_count(p) for ps in self.parts.values() for p in ps)

    def write(self, path):
        """One primitive per material (so one draw per material when placed by the hundred): the
        material holds the role's lightest colour, and each part's own colour is carried by its
        vertex colours as a share of it."""
        g = Glb()
        primitives = []
        for material in sorted({m for m, _ in self.parts}):
            keys = [k for k in self.parts if k[0] == material]
            top = [max(srgb(h)[c] for _, h in keys) for c in range(3)]
            merged = shapes.empty()
            for _, colour_hex in sorted(keys):
                own = srgb(colour_hex)
                tint = [own[c] / top[c] if top[c] > 0 else 1.0 for c in range(3)]
                for p in self.parts[(material, colour_hex)]:
                    base = len(merged["positions"]) // 3
                    for k, v in p.items():
                        if k == "indices":
                            merged[k] += [i + base for i in v]
                        elif k == "colors":
                            merged[k] += [round(v[i] * tint[i % 4], 4) if i % 4 < 3 else v[i] for i in range(len(v))]
                        else:
                            merged[k] += v
            merged["joints"], merged["weights"] = [], []
            m = g.material(material, [round(c, 4) for c in top] + [1.0], roughness=0.9)
            primitives.append(g.primitive(merged, m))
        mesh = g.mesh(self.name, primitives)
        g.doc["scenes"][0]["nodes"] = [g.node(self.name, mesh=mesh)]
        g.write(path)


def pine(height, seed, sink=0.0, model=None, at=(0.0, 0.0)):
    """A pine of three-quarter cones. `sink` runs the trunk that far below y = 0, for trees of a
    grove that stand on a slope; `model` and `at` add it to a grove's model at (x, z)."""
    m, rnd = model or Model("Pine"), random.Random(seed)
    x, z = at
    trunk_r = height * 0.035
    m.add("Bark", PALETTE["bark"], shapes.cylinder([x, -sink, z], [x, height * 0.35, z], trunk_r, trunk_r * 0.7,
                                                  sides=6, colour=shade(0.8), caps=False))
    tiers = 4
    for i in range(tiers):
        t = i / tiers
        base = height * (0.18 + 0.2 * i)
        top = base + height * (0.42 - 0.05 * i)
        radius = height * (0.3 - 0.055 * i) * rnd.uniform(0.92, 1.08)
        m.add("Leaves", PALETTE["leaves_shade"] if i % 2 == 0 else PALETTE["leaves"],
              shapes.cylinder([x, base, z], [x, top, z], radius, 0.0, sides=8, colour=shade(0.85 + 0.15 * t),
                              turn=rnd.uniform(0, 45)))
    return m


def broadleaf(height, seed, sink=0.0, model=None, at=(0.0, 0.0)):
    m, rnd = model or Model("Broadleaf"), random.Random(seed)
    x, z = at
    trunk_top = height * 0.5
    m.add("Bark", PALETTE["bark"], shapes.cylinder([x, -sink, z], [x, trunk_top, z], height * 0.05, height * 0.035,
                                                  sides=6, colour=shade(0.8), caps=False))
    for side in (-1, 1):  # two limbs into the crown
        m.add("Bark", PALETTE["bark"],
              shapes.cylinder([x, trunk_top * 0.8, z], [x + side * height * 0.14, trunk_top * 1.15, z + height * 0.03],
                              height * 0.025, height * 0.015, sides=5, colour=shade(0.8), caps=False))
    crowns = [((x, height * 0.68, z), height * 0.3), ((x + height * 0.16, height * 0.6, z + height * 0.05), height * 0.2),
              ((x - height * 0.15, height * 0.62, z - height * 0.04), height * 0.21),
              ((x + 0.02 * height, height * 0.82, z - 0.05 * height), height * 0.19)]
    for i, (c, r) in enumerate(crowns):
        colour = (PALETTE["leaves_shade"], PALETTE["leaves"], PALETTE["leaves_light"], PALETTE["tips"])[i]
        m.add("Leaves", colour, shapes.triangles(lumpy(c, (r, r * 0.85, r), seed * 10 + i, 0.15, 4, 8, False),
                                                 shade(0.9)))
    return m


def grove(kind, seed):
    """A stand of trees as one model, for the hills around a level: fewer objects than single
    trees, and their trunks run 3 m into the ground so a grove on a slope never floats."""
    m, rnd = Model("Grove"), random.Random(seed)
    if kind == "pines":
        spots = [(0, 0, 11), (4.5, 2, 8), (-4, 3, 9.5), (2, -4.5, 7), (-3, -3.5, 12), (6, -2, 6), (-6.5, -0.5, 7.5)]
        for i, (x, z, h) in enumerate(spots):
            pine(h * rnd.uniform(0.9, 1.1), seed * 31 + i, sink=3.0, model=m, at=(x, z))
    else:
        for i, (x, z, h) in enumerate([(0, 0, 9), (-5, 2.5, 7.5)]):
            broadleaf(h, seed * 31 + i, sink=3.0, model=m, at=(x, z))
        for i, (x, z, h) in enumerate([(4.5, -2, 10), (1, 5, 7)]):
            pine(h, seed * 37 + i, sink=3.0, model=m, at=(x, z))
    return m


def bush(radius, seed, berries=False):
    m = Model("Bush")
    for i, (dx, dz, k) in enumerate(((0, 0, 1.0), (radius * 0.5, radius * 0.2, 0.7), (-radius * 0.45, -radius * 0.25, 0.75))):
        m.add("Leaves", (PALETTE["leaves"], PALETTE["leaves_shade"], PALETTE["leaves_light"])[i],
              shapes.triangles(lumpy((dx, radius * 0.55 * k, dz), (radius * k, radius * 0.7 * k, radius * k),
                                     seed * 7 + i, 0.2, 3, 7, True), shade(0.9)))
    if berries:
        for i in range(5):
            a = 2 * math.pi * i / 5
            m.add("Berries", "#D9432F", shapes.ellipsoid([math.cos(a) * radius * 0.8, radius * 0.55, math.sin(a) * radius * 0.8],
                                                         [0.06, 0.06, 0.06], shade(1.0), rings=2, segments=4))
    return m


def rock(size, seed, tall=1.0):
    m = Model("Rock")
    r = size / 2
    m.add("Rock", PALETTE["rock"], shapes.triangles(lift(lumpy((0, 0, 0), (r, r * 0.7 * tall, r * 0.85), seed, 0.25, 4, 7),
                                                         r * 0.7 * tall * 0.35), shade(0.95)))
    return m


def cliff_chunk(seed):
    """A stack of three slabs, 6 m wide and 8 m high: the face of a cliff or a gorge's wall."""
    m = Model("CliffChunk")
    slabs = [((0, 0, 0), (3.2, 3.0, 2.0)), ((0.4, 2.6, -0.3), (2.8, 2.6, 1.8)), ((-0.3, 5.0, -0.5), (2.2, 2.2, 1.5))]
    for i, (c, radii) in enumerate(slabs):
        colour = (PALETTE["rock_dark"], PALETTE["rock"], PALETTE["rock_light"])[i]
        m.add("Rock", colour, shapes.triangles(lift(lumpy(c, radii, seed * 5 + i, 0.18, 3, 6), radii[1] * 0.35),
                                               shade(0.9 + 0.05 * i)))
    return m


def grass_tuft(seed):
    """A tuft of thin blades, 0.4 m high, each a narrow triangle seen from both sides."""
    m, rnd = Model("GrassTuft"), random.Random(seed)
    tris = []
    for i in range(16):
        a = 2 * math.pi * i / 16 + rnd.uniform(-0.2, 0.2)
        root = [math.cos(a) * 0.06, 0.0, math.sin(a) * 0.06]
        lean = rnd.uniform(0.08, 0.18)
        tip = [math.cos(a) * lean, rnd.uniform(0.3, 0.45), math.sin(a) * lean]
        w = [-math.sin(a) * 0.035, 0.0, math.cos(a) * 0.035]
        left = [root[k] - w[k] for k in range(3)]
        right = [root[k] + w[k] for k in range(3)]
        tris += [(left, right, tip), (right, left, tip)]
    m.add("Grass", PALETTE["grass"], shapes.triangles(tris, shade(0.9)))
    return m


def reeds(seed):
    """A clump of reeds 1.4 m high with brown heads, for river banks and swamps."""
    m, rnd = Model("Reeds"), random.Random(seed)
    for i in range(7):
        a = 2 * math.pi * i / 7 + rnd.uniform(-0.3, 0.3)
        d = rnd.uniform(0.05, 0.25)
        x, z = math.cos(a) * d, math.sin(a) * d
        h = rnd.uniform(1.1, 1.5)
        top = [x + rnd.uniform(-0.08, 0.08), h, z + rnd.uniform(-0.08, 0.08)]
        m.add("Reed", PALETTE["reed"], shapes.cylinder([x, 0, z], top, 0.018, 0.01, sides=3, colour=shade(0.9), caps=False))
        if i % 2 == 0:
            m.add("ReedHead", PALETTE["reed_head"],
                  shapes.cylinder([top[0], h - 0.22, top[2]], top, 0.035, 0.03, sides=4, colour=shade(1.0)))
    return m


def log(length, seed):
    """A fallen trunk lying along x, with a lighter cut face at each end."""
    m = Model("Log")
    r = 0.22
    m.add("Bark", PALETTE["bark"], shapes.cylinder([-length / 2, r, 0], [length / 2, r * 0.9, 0], r, r * 0.9,
                                                  sides=7, colour=shade(0.85), caps=False))
    m.add("WoodCut", PALETTE["wood_cut"], shapes.cylinder([-length / 2 - 0.01, r, 0], [-length / 2, r, 0], r, r,
                                                         sides=7, colour=shade(1.0)))
    m.add("WoodCut", PALETTE["wood_cut"], shapes.cylinder([length / 2, r * 0.9, 0], [length / 2 + 0.01, r * 0.9, 0],
                                                         r * 0.9, r * 0.9, sides=7, colour=shade(1.0)))
    m.add("Bark", PALETTE["bark"], shapes.cylinder([length * 0.1, r * 1.3, 0], [length * 0.18, r * 2.4, 0.2], 0.05, 0.03,
                                                  sides=4, colour=shade(0.8)))
    return m


# name: (builder, budget check) -- the file names the levels and the docs use
MODELS = {
    "pine_small": lambda: pine(6.0, 1),
    "pine_large": lambda: pine(12.0, 2),
    "broadleaf_small": lambda: broadleaf(5.0, 3),
    "broadleaf_large": lambda: broadleaf(10.0, 4),
    "grove_pines": lambda: grove("pines", 13),
    "grove_mixed": lambda: grove("mixed", 14),
    "bush": lambda: bush(0.8, 5),
    "bush_berries": lambda: bush(0.7, 6, berries=True),
    "rock_small": lambda: rock(0.7, 7),
    "rock_large": lambda: rock(2.2, 8, tall=1.1),
    "cliff_chunk": lambda: cliff_chunk(9),
    "grass_tuft": lambda: grass_tuft(10),
    "reeds": lambda: reeds(11),
    "log": lambda: log(3.0, 12),
}


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    report = {}
    for name, make in MODELS.items():
        model = make()
        count = model.triangles()
        if not 30 <= count <= 600:
            raise SystemExit("nature/%s.glb: %d triangles, outside the 30-600 budget" % (name, count))
        model.write(os.path.join(out_dir, name + ".glb"))
        report[name] = count
    return report


if __name__ == "__main__":
    for name, count in build(sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "models", "nature")).items():
        print("%-16s %4d triangles" % (name, count))
