"""Low-poly shapes for the project's models, as parts that `glb_writer.merge` joins and
`Glb.primitive` writes: flat-shaded facets (every triangle its own normal, the faceted look), a
vertex colour per part, and optionally one skin joint the whole part follows (rigid skinning, which
suits segmented low-poly figures).

Every function returns a part: a dict of flat lists (positions, normals, uvs, colors, joints,
weights, indices). Colours are linear RGBA lists as `glb_writer.srgb` gives them."""

import math

_KEYS = ("positions", "normals", "uvs", "colors", "joints", "weights", "indices")


def _sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return [0.0, 1.0, 0.0] if length < 1e-12 else [c / length for c in v]


def empty():
    return {k: [] for k in _KEYS}


def triangles(tris, colour=(1, 1, 1, 1), joint=None, uvs=None):
    """tris: a list of (a, b, c) points, counter-clockwise seen from outside. Each triangle gets
    its own face normal. uvs: optional list of ((u, v), (u, v), (u, v)) per triangle."""
    part = empty()
    for t, (a, b, c) in enumerate(tris):
        n = _norm(_cross(_sub(b, a), _sub(c, a)))
        base = len(part["positions"]) // 3
        for k, p in enumerate((a, b, c)):
            part["positions"] += [round(p[0], 6), round(p[1], 6), round(p[2], 6)]
            part["normals"] += [round(x, 6) for x in n]
            part["uvs"] += list(uvs[t][k]) if uvs else [0.0, 0.0]
            part["colors"] += list(colour)
            if joint is not None:
                part["joints"] += [joint, 0, 0, 0]
                part["weights"] += [1.0, 0.0, 0.0, 0.0]
        part["indices"] += [base, base + 1, base + 2]
    return part


def quads(quad_list, colour=(1, 1, 1, 1), joint=None):
    """quad_list: (a, b, c, d) counter-clockwise from outside; each becomes two triangles."""
    tris = []
    for a, b, c, d in quad_list:
        tris += [(a, b, c), (a, c, d)]
    return triangles(tris, colour, joint)


def _basis(axis):
    """Two unit vectors perpendicular to `axis` and to each other."""
    axis = _norm(axis)
    helper = [0.0, 0.0, 1.0] if abs(axis[1]) > 0.9 else [0.0, 1.0, 0.0]
    u = _norm(_cross(helper, axis))
    v = _cross(axis, u)
    return u, v


def cylinder(p0, p1, r0, r1=None, sides=8, colour=(1, 1, 1, 1), joint=None, caps=True, turn=0.0):
    """A faceted frustum from p0 (radius r0) to p1 (radius r1, r0 when None): a cylinder, a cone
    (r1 = 0), a prism (sides = 3 or 4). `turn` (degrees) turns the facets about the axis."""
    r1 = r0 if r1 is None else r1
    u, v = _basis(_sub(p1, p0))

    def ring(centre, radius):
        out = []
        for i in range(sides):
            a = math.radians(turn) + 2 * math.pi * i / sides
            out.append([centre[k] + radius * (math.cos(a) * u[k] + math.sin(a) * v[k]) for k in range(3)])
        return out

    low, high = ring(p0, r0), ring(p1, r1)
    tris = []
    for i in range(sides):
        j = (i + 1) % sides
        if r0 > 0:
            tris.append((low[i], low[j], high[j] if r1 > 0 else high[i]))
        if r1 > 0:
            tris.append((low[i], high[j], high[i]))
    if caps:
        for i in range(1, sides - 1):
            if r0 > 0:
                tris.append((low[0], low[i + 1], low[i]))
            if r1 > 0:
                tris.append((high[0], high[i], high[i + 1]))
    return triangles(tris, colour, joint)


def ellipsoid(centre, radii, colour=(1, 1, 1, 1), joint=None, rings=4, segments=8):
    """A faceted ellipsoid (a low-poly sphere when the radii are equal)."""
    def point(ring, seg):
        lat = math.pi * ring / rings - math.pi / 2
        lon = 2 * math.pi * seg / segments
        return [centre[0] + radii[0] * math.cos(lat) * math.cos(lon),
                centre[1] + radii[1] * math.sin(lat),
                centre[2] + radii[2] * math.cos(lat) * math.sin(lon)]

    tris = []
    for r in range(rings):
        for s in range(segments):
            a, b = point(r, s), point(r, s + 1)
            c, d = point(r + 1, s + 1), point(r + 1, s)
            if r > 0:
                tris.append((a, c, b))
            if r < rings - 1:
                tris.append((a, d, c))
    return triangles(tris, colour, joint)


def block(centre, size, colour=(1, 1, 1, 1), joint=None, taper=1.0):
    """A box whose top face is scaled by `taper` in x and z (1: a plain box), flat-shaded."""
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    b = [[cx - hx, cy - hy, cz - hz], [cx + hx, cy - hy, cz - hz], [cx + hx, cy - hy, cz + hz], [cx - hx, cy - hy, cz + hz]]
    t = [[cx - hx * taper, cy + hy, cz - hz * taper], [cx + hx * taper, cy + hy, cz - hz * taper],
         [cx + hx * taper, cy + hy, cz + hz * taper], [cx - hx * taper, cy + hy, cz + hz * taper]]
    # counter-clockwise seen from outside: the bottom faces down, the top up, the sides outwards
    faces = [(b[0], b[1], b[2], b[3]), (t[0], t[3], t[2], t[1]),
             (b[0], t[0], t[1], b[1]), (b[1], t[1], t[2], b[2]), (b[2], t[2], t[3], b[3]), (b[3], t[3], t[0], b[0])]
    return quads(faces, colour, joint)


def moved(part, offset=(0, 0, 0), yaw=0.0, scale=1.0):
    """The part turned by `yaw` degrees about +y, scaled uniformly, then moved by `offset`."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    out = dict(part)
    pos, nor = part["positions"], part["normals"]
    out["positions"], out["normals"] = [], []
    for i in range(0, len(pos), 3):
        x, y, z = pos[i] * scale, pos[i + 1] * scale, pos[i + 2] * scale
        out["positions"] += [round(c * x + s * z + offset[0], 6), round(y + offset[1], 6), round(-s * x + c * z + offset[2], 6)]
        nx, ny, nz = nor[i], nor[i + 1], nor[i + 2]
        out["normals"] += [round(c * nx + s * nz, 6), round(ny, 6), round(-s * nx + c * nz, 6)]
    return out


def triangle_count(part):
    return len(part["indices"]) // 3
