"""The jet selection's three jets, each its own plan: a straight-winged trainer, a swept twin-fin
fighter and a delta-winged interceptor with canards. Built from a lofted fuselage (rings along z),
flat plates for wings, fins and tailplanes, and the small parts that tell a jet at a glance:
canopy, intakes, nozzle, missiles on their rails, landing gear. Facing +z, standing on its wheels
on y = 0; not skinned (the jets only stand in the showroom)."""

import math

from kit import WHITE, Model, ball, box, cyl, extrude_y, merge, outward, triangles, wheel

PALETTE = {"Paint": "#7C846A", "Belly": "#B4B2A6", "Trim": "#2A2626", "Glass": "#3F88B8", "Accent": "#F28C28",
           "Nozzle": "#6E6F6A", "Tyre": "#262424", "Lights": "#F4F1E8"}


def loft(rings, sides=12):
    """A fuselage from rings (z, half width, half height, centre y), closed at both ends."""
    def ring(z, rx, ry, y):
        return [[rx * math.cos(2 * math.pi * i / sides), y + ry * math.sin(2 * math.pi * i / sides), z]
                for i in range(sides)]

    pts = [ring(*r) for r in rings]
    tris = []
    for a, b in zip(pts, pts[1:]):
        for i in range(sides):
            j = (i + 1) % sides
            tris += [(a[i], b[j], b[i]), (a[i], a[j], b[j])]
    # close the ends with a fan to their centres
    for ring_pts, r, back in ((pts[0], rings[0], True), (pts[-1], rings[-1], False)):
        c = [0.0, r[3], r[0]]
        for i in range(sides):
            j = (i + 1) % sides
            tris.append((c, ring_pts[i], ring_pts[j]) if back else (c, ring_pts[j], ring_pts[i]))
    return triangles(_fix(tris, rings), WHITE)


def _fix(tris, rings):
    """Winds each triangle outwards from the fuselage's axis at its own z."""
    out = []
    for a, b, c in tris:
        n = [(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
             (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
             (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])]
        m = [(a[k] + b[k] + c[k]) / 3 for k in range(3)]
        y = _axis_y(rings, m[2])
        d = [m[0], m[1] - y, 0.0]
        if abs(d[0]) + abs(d[1]) < 1e-6:  # an end cap: outwards along z
            d = [0, 0, 1 if m[2] > (rings[0][0] + rings[-1][0]) / 2 else -1]
        out.append((a, c, b) if sum(n[k] * d[k] for k in range(3)) < 0 else (a, b, c))
    return out


def _axis_y(rings, z):
    for (z0, _, _, y0), (z1, _, _, y1) in zip(rings, rings[1:]):
        lo, hi = min(z0, z1), max(z0, z1)
        if lo <= z <= hi and hi > lo:
            return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
    return rings[0][3] if abs(z - rings[0][0]) < abs(z - rings[-1][0]) else rings[-1][3]


def plate_y(outline, y, thickness):
    """A wing or tailplane: a convex outline of (x, z) points, `thickness` thick about y."""
    return extrude_y(outline, y - thickness / 2, y + thickness / 2)


def fin(x, root_z0, root_z1, tip_z0, tip_z1, y0, height, thickness=0.08, cant=0.0):
    """A fin standing on y0: its root along z from root_z0 to root_z1, its tip height above,
    leaning outwards by `cant` metres at the tip."""
    t = thickness / 2
    pts = [(x, y0, root_z0), (x, y0, root_z1), (x + cant, y0 + height, tip_z1), (x + cant, y0 + height, tip_z0)]
    a = [[p[0] + t, p[1], p[2]] for p in pts]
    b = [[p[0] - t, p[1], p[2]] for p in pts]
    tris = []
    for i in range(4):
        j = (i + 1) % 4
        tris += [(a[i], b[i], b[j]), (a[i], b[j], a[j])]
    tris += [(a[0], a[1], a[2]), (a[0], a[2], a[3]), (b[0], b[1], b[2]), (b[0], b[2], b[3])]
    return triangles(outward(tris), WHITE)


def missile(m, x, y, z, length=2.4):
    m.add("Belly", cyl((x, y, z - length / 2), (x, y, z + length / 2 - 0.3), 0.1, sides=8))
    m.add("Accent", cyl((x, y, z + length / 2 - 0.3), (x, y, z + length / 2), 0.1, 0.0, sides=8))
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        m.add("Trim", box((x + math.cos(a) * 0.14, y + math.sin(a) * 0.14, z - length / 2 + 0.2), (0.02 + abs(math.sin(a)) * 0.1, 0.02 + abs(math.cos(a)) * 0.1, 0.3)))
    m.add("Trim", box((x, y + 0.15, z), (0.06, 0.12, length * 0.5)))


def gear(m, x, z, belly_y, radius=0.3, twin=False):
    m.add("Nozzle", cyl((x, belly_y, z), (x, radius, z), 0.06, sides=6))
    for dx in ((-0.14, 0.14) if twin else (0.0,)):
        tyre, hub = wheel((x + dx, radius, z), radius, 0.16, sides=12, hub=0.5, lugs=False)
        m.add("Tyre", tyre)
        m.add("Belly", hub)
    m.add("Trim", box((x, belly_y - 0.05, z + 0.3), (0.04, 0.3, 0.6)))


def build(name, colours, plan):
    m = Model(name)
    c = dict(PALETTE, **colours)
    for mat in ("Paint", "Belly", "Trim", "Accent", "Nozzle", "Tyre"):
        m.material(mat, c[mat], roughness=0.45 if mat == "Paint" else 0.7, metallic=0.4 if mat == "Nozzle" else 0.1)
    m.material("Glass", c["Glass"], roughness=0.1, metallic=0.3)
    m.material("Lights", c["Lights"], roughness=0.3, emissive=[0.6, 0.6, 0.5])
    plan(m)
    return m


def trainer(m):
    y = 1.6
    rings = [(5.2, 0.0, 0.0, y), (4.9, 0.18, 0.16, y), (4.3, 0.42, 0.4, y + 0.02), (3.2, 0.62, 0.62, y + 0.08),
             (1.8, 0.7, 0.72, y + 0.1), (0.0, 0.72, 0.7, y + 0.05), (-2.0, 0.6, 0.55, y), (-3.6, 0.42, 0.4, y + 0.05),
             (-4.6, 0.34, 0.32, y + 0.1)]
    m.add("Paint", loft(rings, 16))
    m.add("Glass", ball((0, y + 0.62, 2.0), (0.42, 0.42, 1.6), rings=6, segments=12))
    m.add("Trim", box((0, y + 0.7, 1.6), (0.06, 0.18, 0.12)))
    # straight wings, tipped with orange
    wing = [(0.6, 0.9), (4.4, 0.2), (4.4, -0.6), (0.6, -1.4)]
    for s in (1, -1):
        m.add("Paint", plate_y([(s * x, z) for x, z in wing], y - 0.35, 0.14))
        m.add("Accent", plate_y([(s * x, z) for x, z in [(4.4, 0.2), (4.8, 0.1), (4.8, -0.5), (4.4, -0.6)]], y - 0.35, 0.14))
        m.add("Paint", plate_y([(s * x, z) for x, z in [(0.3, -3.6), (1.9, -4.1), (1.9, -4.6), (0.3, -4.8)]], y + 0.05, 0.08))
        m.add("Belly", cyl((s * 0.75, y - 0.05, 3.0), (s * 0.75, y - 0.05, 1.6), 0.28, 0.3, sides=10))
        m.add("Trim", cyl((s * 0.75, y - 0.05, 3.02), (s * 0.75, y - 0.05, 2.9), 0.2, sides=10))
        missile(m, s * 3.0, y - 0.6, 0.0, 1.8)
    m.add("Paint", fin(0, -2.6, -4.6, -4.0, -5.0, y + 0.3, 1.9))
    m.add("Accent", fin(0, -4.0, -5.0, -4.2, -5.05, y + 2.0, 0.25))
    m.add("Nozzle", cyl((0, y + 0.1, -4.55), (0, y + 0.1, -5.0), 0.32, 0.36, sides=12))
    m.add("Trim", cyl((0, y + 0.1, -5.0), (0, y + 0.1, -5.02), 0.3, sides=12))
    m.add("Accent", box((0, y + 0.74, -0.3), (0.2, 0.04, 2.4)))
    m.add("Lights", cyl((0, y - 0.2, 4.2), (0, y - 0.25, 4.3), 0.06, sides=6))
    gear(m, 0, 3.6, y - 0.5, 0.26)
    gear(m, 1.3, -0.6, y - 0.4, 0.3)
    gear(m, -1.3, -0.6, y - 0.4, 0.3)


def fighter(m):
    y = 1.9
    rings = [(6.4, 0.0, 0.0, y), (6.0, 0.16, 0.14, y - 0.02), (5.0, 0.45, 0.4, y), (3.8, 0.7, 0.6, y + 0.1),
             (2.0, 1.2, 0.65, y + 0.05), (0.0, 1.35, 0.62, y), (-2.5, 1.3, 0.55, y), (-4.3, 1.2, 0.48, y),
             (-5.4, 1.05, 0.42, y)]
    m.add("Paint", loft(rings, 16))
    m.add("Belly", loft([(z, rx * 0.97, ry * 0.6, yy - ry * 0.45) for z, rx, ry, yy in rings[2:]], 12))
    m.add("Glass", ball((0, y + 0.6, 3.4), (0.45, 0.45, 1.5), rings=6, segments=12))
    m.add("Trim", cyl((-0.4, y + 0.55, 2.7), (0.4, y + 0.55, 2.7), 0.04, sides=4))
    # swept wings, tailplanes and two canted fins
    wing = [(1.2, 1.8), (5.0, -1.8), (5.0, -2.6), (1.2, -2.8)]
    tail = [(1.0, -3.6), (3.0, -5.0), (3.0, -5.6), (1.0, -5.6)]
    for s in (1, -1):
        m.add("Paint", plate_y([(s * x, z) for x, z in wing], y - 0.1, 0.16))
        m.add("Paint", plate_y([(s * x, z) for x, z in tail], y - 0.15, 0.1))
        m.add("Paint", fin(s * 0.85, -2.8, -5.2, -4.6, -5.8, y + 0.35, 2.1, cant=s * 0.45))
        m.add("Accent", fin(s * 1.3, -4.6, -5.8, -4.75, -5.85, y + 2.45, 0.2, cant=s * 0.05))
        # intakes beside the cockpit
        m.add("Trim", box((s * 1.05, y - 0.15, 2.6), (0.5, 0.6, 0.1)))
        m.add("Paint", box((s * 1.05, y - 0.15, 1.6), (0.6, 0.66, 2.0), taper=0.9))
        m.add("Nozzle", cyl((s * 0.55, y, -5.3), (s * 0.55, y, -6.0), 0.38, 0.42, sides=12))
        m.add("Trim", cyl((s * 0.55, y, -5.95), (s * 0.55, y, -6.02), 0.32, sides=12))
        missile(m, s * 5.0, y - 0.05, -2.0, 2.2)
        missile(m, s * 3.2, y - 0.45, -0.8, 2.2)
        m.add("Accent", box((s * 4.2, y + 0.0, -1.5), (0.5, 0.18, 0.06)))
    m.add("Lights", cyl((0, y - 0.3, 5.4), (0, y - 0.35, 5.5), 0.06, sides=6))
    gear(m, 0, 4.6, y - 0.4, 0.32)
    gear(m, 1.2, -1.0, y - 0.4, 0.38)
    gear(m, -1.2, -1.0, y - 0.4, 0.38)


def interceptor(m):
    y = 1.9
    rings = [(7.0, 0.0, 0.0, y), (6.6, 0.14, 0.12, y), (5.4, 0.42, 0.38, y + 0.02), (3.8, 0.62, 0.58, y + 0.1),
             (2.0, 0.8, 0.66, y + 0.08), (0.0, 0.95, 0.66, y), (-2.6, 0.95, 0.6, y), (-4.6, 0.8, 0.55, y),
             (-5.6, 0.62, 0.5, y)]
    m.add("Paint", loft(rings, 16))
    m.add("Glass", ball((0, y + 0.62, 3.4), (0.42, 0.42, 1.35), rings=6, segments=12))
    # a big delta, small canards ahead of it, one tall fin
    delta = [(0.8, 1.6), (5.2, -4.2), (5.2, -4.8), (0.8, -5.0)]
    canard = [(0.6, 3.0), (2.0, 2.0), (2.0, 1.7), (0.6, 1.9)]
    for s in (1, -1):
        m.add("Paint", plate_y([(s * x, z) for x, z in delta], y - 0.2, 0.16))
        m.add("Accent", plate_y([(s * x, z) for x, z in [(4.2, -3.0), (5.2, -4.2), (5.2, -4.8), (4.2, -4.9)]], y - 0.2, 0.17))
        m.add("Paint", plate_y([(s * x, z) for x, z in canard], y + 0.15, 0.08))
        m.add("Trim", box((s * 0.85, y - 0.25, 1.6), (0.45, 0.7, 0.1)))
        m.add("Belly", box((s * 0.8, y - 0.25, 0.4), (0.5, 0.74, 2.4), taper=0.92))
        missile(m, s * 3.4, y - 0.45, -2.5, 2.6)
        missile(m, s * 2.2, y - 0.45, -1.4, 2.6)
    m.add("Paint", fin(0, -1.8, -5.4, -4.4, -5.9, y + 0.5, 2.4))
    m.add("Accent", fin(0, -4.4, -5.9, -4.55, -5.95, y + 2.9, 0.2))
    m.add("Nozzle", cyl((0, y, -5.5), (0, y, -6.4), 0.55, 0.6, sides=14))
    m.add("Trim", cyl((0, y, -6.35), (0, y, -6.42), 0.46, sides=14))
    m.add("Accent", box((0, y + 0.66, 0.0), (0.16, 0.04, 3.0)))
    m.add("Lights", cyl((0, y - 0.3, 5.8), (0, y - 0.35, 5.9), 0.06, sides=6))
    gear(m, 0, 4.8, y - 0.45, 0.3)
    gear(m, 1.3, -1.6, y - 0.45, 0.38, twin=True)
    gear(m, -1.3, -1.6, y - 0.45, 0.38, twin=True)


JETS = [
    ("trainer_jet.glb", "TrainerJet", {"Paint": "#F4F1E8", "Belly": "#B4B2A6", "Accent": "#F28C28"}, trainer),
    ("strike_fighter.glb", "StrikeFighter", {"Paint": "#7C846A", "Belly": "#B4B2A6", "Accent": "#F4C542"}, fighter),
    ("delta_interceptor.glb", "DeltaInterceptor", {"Paint": "#2F4B66", "Belly": "#8E8E86", "Accent": "#F4C542",
                                                   "Glass": "#F4C542"}, interceptor),
]


def models():
    for file_name, name, colours, plan in JETS:
        yield file_name, build(name, colours, plan), ()


_ = merge
