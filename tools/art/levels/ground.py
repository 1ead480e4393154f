"""The shaped ground around a level's play area, as a function of world x and z.

A level is played on a flat floor at y = 0 (its `Ground` box, which also feeds the navigation
mesh). The drawn ground follows that floor a few centimetres below it wherever anyone can walk,
and is shaped only beyond: hills that rise from the floor's edge into a valley's sides, and the
carved places a level's story names (a gorge, a river bed, a lake, a moat, a shaft), which are
failure zones or water nobody stands in."""

import math


def _hash(ix, iz, seed):
    h = (ix * 374761393 + iz * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, z, seed):
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = x - ix, z - iz
    ux, uz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a, b = _hash(ix, iz, seed), _hash(ix + 1, iz, seed)
    c, d = _hash(ix, iz + 1, seed), _hash(ix + 1, iz + 1, seed)
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uz


def fractal(x, z, seed, feature=30.0, octaves=4):
    """Rolling noise in 0..1 with bumps about `feature` metres across."""
    total, amplitude, norm, f = 0.0, 1.0, 0.0, 1.0 / feature
    for o in range(octaves):
        total += amplitude * value_noise(x * f, z * f, seed + o * 17)
        norm += amplitude
        amplitude *= 0.5
        f *= 2.0
    return total / norm


def smoothstep(a, b, t):
    if a == b:
        return 0.0 if t < a else 1.0
    t = min(max((t - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def rect_distance(x, z, rect):
    """Distance from (x, z) to the rectangle (x0, x1, z0, z1); 0 inside it."""
    x0, x1, z0, z1 = rect
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return math.hypot(dx, dz)


def segment_distance(x, z, a, b):
    ax, az = a
    bx, bz = b
    vx, vz = bx - ax, bz - az
    length2 = vx * vx + vz * vz
    t = 0.0 if length2 == 0 else min(max(((x - ax) * vx + (z - az) * vz) / length2, 0.0), 1.0)
    return math.hypot(x - (ax + t * vx), z - (az + t * vz))


FLOOR = -0.03  # the drawn ground under the walked floor: just below it, so nothing flickers


class Ground:
    """plan keys (all optional but `floor`):
        floor: (x0, x1, z0, z1) the walked floor, kept flat at FLOOR
        hills: metres the valley's sides rise to, beyond the floor (default 12)
        rise: metres from the floor's edge over which they rise (default 40)
        seed: the noise's seed
        carve: list of dicts {rect, depth, edge, floor_noise}: sunk beds (rivers, gorges, moats);
               `edge` metres of slope from the rim down to the depth
        raise: list of dicts {rect, height, edge}: ground lifted where nobody walks (cliff tops
               behind a valley's walls)
        open: list of rectangles beyond the floor where the hills are held down (a river's
              course, a road leaving the level), so they do not wall it off"""

    def __init__(self, plan):
        self.plan = plan
        self.floor = plan["floor"]
        self.hills = plan.get("hills", 12.0)
        self.rise = plan.get("rise", 40.0)
        self.seed = plan.get("seed", 1)

    def height(self, x, z):
        s = self.plan
        d = rect_distance(x, z, self.floor)
        n = fractal(x, z, self.seed, 34.0, 4)
        outer = smoothstep(1.5, self.rise, d) * self.hills * (0.45 + 1.1 * n)
        outer += smoothstep(1.5, 12.0, d) * (fractal(x, z, self.seed + 5, 7.0, 2) - 0.5) * 1.2
        for rect in s.get("open", []):
            outer *= smoothstep(2.0, 14.0, rect_distance(x, z, rect))
        h = FLOOR + max(outer, 0.0) if d > 0 else FLOOR
        for r in s.get("raise", []):
            k = 1.0 - smoothstep(0.0, r.get("edge", 2.0), rect_distance(x, z, r["rect"]))
            h = max(h, FLOOR + k * (r["height"] + (fractal(x, z, self.seed + 9, 9.0, 3) - 0.5) * 2.0))
        for c in s.get("carve", []):
            rd = rect_distance(x, z, c["rect"])
            k = 1.0 - smoothstep(0.0, c.get("edge", 2.0), rd)
            if k <= 0:
                continue
            depth = c["depth"] * (0.85 + 0.3 * fractal(x, z, self.seed + 3, 11.0, 2))
            h = h * (1 - k) + (-depth) * k
        return h
