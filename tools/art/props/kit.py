"""The props generator's own kit: a model built from faceted parts grouped by material, written as
one .glb, optionally rigidly skinned to a few joints (a vehicle's wheels); and the few shapes the
shared `shapes` module lacks (wheels, extruded profiles, stripes, spikes)."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from glb_writer import Glb, merge, quat_axis_angle, srgb  # noqa: E402
import shapes  # noqa: E402
from shapes import block, cylinder, ellipsoid, moved, quads, triangles  # noqa: E402,F401

WHITE = (1.0, 1.0, 1.0, 1.0)


def _translation_inverse(p):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1]


class Model:
    """Parts by material. Materials carry the colour (so a scene's materialOverrides recolour them);
    vertices stay white. A model with joints is skinned: every part names the joint it follows."""

    def __init__(self, name):
        self.name = name
        self.materials = {}  # name: (colour, options)
        self.parts = {}  # material name: [parts]
        self.joints = []  # (name, parent index or None, place)

    def material(self, name, hex_colour, alpha=1.0, **options):
        self.materials[name] = (srgb(hex_colour, alpha), options)
        self.parts.setdefault(name, [])
        return name

    def joint(self, name, place, parent=None):
        self.joints.append((name, parent, tuple(place)))
        return len(self.joints) - 1

    def add(self, material, part):
        if material not in self.materials:
            raise KeyError("%s: no material %s" % (self.name, material))
        self.parts[material].append(part)
        return part

    def triangles(self):
        return sum(shapes.triangle_count(p) for ps in self.parts.values() for p in ps)

    def bounds(self):
        lo, hi = [1e9] * 3, [-1e9] * 3
        for ps in self.parts.values():
            for p in ps:
                pos = p["positions"]
                for i in range(0, len(pos), 3):
                    for k in range(3):
                        lo[k] = min(lo[k], pos[i + k])
                        hi[k] = max(hi[k], pos[i + k])
        return lo, hi

    def write(self, path, clips=()):
        """clips: (name, [(joint index, path, times, values, interpolation)], loop)."""
        g = Glb()
        primitives = []
        for name, (colour, options) in self.materials.items():
            parts = self.parts[name]
            if not parts:
                continue
            part = merge(parts)
            part.pop("uvs", None)
            part.pop("colors", None)  # the material carries the colour
            if not self.joints:
                part.pop("joints", None)
                part.pop("weights", None)
            elif len(part["joints"]) != len(part["positions"]) // 3 * 4:
                raise ValueError("%s: a part of %s follows no joint" % (self.name, name))
            if len(part["positions"]) // 3 > 65535:
                raise ValueError("%s: %s has too many vertices for 16-bit indices" % (self.name, name))
            material = g.material(name, colour, **options)
            primitives.append(g.primitive(part, material))
        mesh = g.mesh(self.name, primitives)
        if not self.joints:
            g.doc["scenes"][0]["nodes"] = [g.node(self.name, mesh=mesh)]
            g.write(path)
            return
        nodes = []
        for name, parent, place in self.joints:
            origin = (0, 0, 0) if parent is None else self.joints[parent][2]
            nodes.append(g.node(name, translation=[round(place[k] - origin[k], 6) for k in range(3)]))
        for i, (_, parent, _) in enumerate(self.joints):
            if parent is not None:
                g.doc["nodes"][nodes[parent]].setdefault("children", []).append(nodes[i])
        body = g.node("Body", mesh=mesh, skin=0)
        roots = [nodes[i] for i, (_, parent, _) in enumerate(self.joints) if parent is None]
        g.doc["scenes"][0]["nodes"] = [g.node(self.name, children=[body] + roots)]
        g.skin(self.name, nodes, [_translation_inverse(p) for _, _, p in self.joints])
        for name, channels, loop in clips:
            g.clip(name, [(nodes[j], path_, t, v, interp) for j, path_, t, v, interp in channels], loop=loop)
        g.write(path)


def rigid(part, joint):
    """The part following one joint."""
    n = len(part["positions"]) // 3
    out = dict(part)
    out["joints"] = [joint, 0, 0, 0] * n
    out["weights"] = [1.0, 0.0, 0.0, 0.0] * n
    return out


def box(centre, size, taper=1.0):
    return block(centre, size, WHITE, taper=taper)


def cyl(p0, p1, r0, r1=None, sides=8, caps=True, turn=0.0):
    return cylinder(p0, p1, r0, r1, sides, WHITE, caps=caps, turn=turn)


def ball(centre, radii, rings=4, segments=8):
    return ellipsoid(centre, radii, WHITE, rings=rings, segments=segments)


def outward(tris):
    """Triangles of a convex solid, each wound so that its normal points away from the middle."""
    pts = [p for t in tris for p in t]
    mid = [sum(p[k] for p in pts) / len(pts) for k in range(3)]
    out = []
    for a, b, c in tris:
        n = shapes._cross(shapes._sub(b, a), shapes._sub(c, a))
        centre = [(a[k] + b[k] + c[k]) / 3 - mid[k] for k in range(3)]
        out.append((a, c, b) if sum(n[k] * centre[k] for k in range(3)) < 0 else (a, b, c))
    return out


def _prism(ring_a, ring_b):
    n = len(ring_a)
    tris = []
    for i in range(n):
        j = (i + 1) % n
        tris += [(ring_a[i], ring_b[i], ring_b[j]), (ring_a[i], ring_b[j], ring_a[j])]
    for i in range(1, n - 1):
        tris += [(ring_a[0], ring_a[i], ring_a[i + 1]), (ring_b[0], ring_b[i], ring_b[i + 1])]
    return triangles(outward(tris), WHITE)


def extrude_x(profile, x0, x1):
    """A prism along x from a convex profile of (z, y) points."""
    return _prism([[x1, y, z] for z, y in profile], [[x0, y, z] for z, y in profile])


def extrude_z(profile, z0, z1):
    """A prism along z from a convex profile of (x, y) points."""
    return _prism([[x, y, z1] for x, y in profile], [[x, y, z0] for x, y in profile])


def extrude_y(profile, y0, y1):
    """A prism along y from a convex profile of (x, z) points (a flat plate: a wing, a fin)."""
    return _prism([[x, y1, z] for x, z in profile], [[x, y0, z] for x, z in profile])


def slab(corners, thickness):
    """A thin convex plate through four corner points (in order round the plate), `thickness` thick
    along the plate's normal."""
    n = shapes._norm(shapes._cross(shapes._sub(corners[1], corners[0]), shapes._sub(corners[2], corners[0])))
    t = thickness / 2
    return _prism([[p[k] + n[k] * t for k in range(3)] for p in corners],
                  [[p[k] - n[k] * t for k in range(3)] for p in corners])


def arch(x0, x1, centre_z, centre_y, outer, inner, segments=5):
    """A wheel arch: a half ring over a wheel, across x from x0 to x1, of convex segments."""
    import math as _m
    parts = []
    for i in range(segments):
        a0, a1 = _m.pi * i / segments, _m.pi * (i + 1) / segments
        prof = [(centre_z + _m.cos(a) * r, centre_y + _m.sin(a) * r) for a, r in
                ((a0, outer), (a1, outer), (a1, inner), (a0, inner))]
        parts.append(extrude_x(prof, x0, x1))
    return merge(parts)


def wheel(centre, radius, width, sides=16, hub=0.55, lugs=True):
    """A wheel on the x axis: a tyre with a tread ring of blocks, a hub and its cap.
    Returns (tyre part, hub part)."""
    cx, cy, cz = centre
    hw = width / 2
    tyre = [cyl((cx - hw, cy, cz), (cx + hw, cy, cz), radius * 0.94, sides=sides)]
    # the tread: a block on every other facet, standing a little proud of the tyre
    for i in range(0, sides, 2):
        a = 2 * math.pi * (i + 0.5) / sides
        # the tread's outer face is the wheel's radius, so the wheel stands on its tread
        y, z = cy + math.sin(a) * radius * 0.96, cz + math.cos(a) * radius * 0.96
        tread = box((0, 0, 0), (width * 0.9, radius * 0.08, radius * 2 * math.pi / sides * 0.8))
        tyre.append(_turn_x(tread, -math.degrees(a) + 90, (cx, y, z)))
    rims = []
    for side in (-1, 1):
        x = cx + side * hw
        rims.append(cyl((x, cy, cz), (x + side * 0.02, cy, cz), radius * hub, sides=sides // 2))
        rims.append(cyl((x + side * 0.02, cy, cz), (x + side * 0.06, cy, cz), radius * hub * 0.35, radius * hub * 0.2, sides=6))
        if lugs:
            for k in range(5):
                a = 2 * math.pi * k / 5
                p = (x + side * 0.02, cy + math.sin(a) * radius * hub * 0.6, cz + math.cos(a) * radius * hub * 0.6)
                rims.append(cyl(p, (p[0] + side * 0.025, p[1], p[2]), radius * 0.05, sides=4))
    return merge(tyre), merge(rims)


def _turn_x(part, degrees, offset):
    """The part turned about +x by `degrees`, then moved by `offset`."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    out = dict(part)
    out["positions"], out["normals"] = [], []
    for key, src, move in (("positions", part["positions"], True), ("normals", part["normals"], False)):
        for i in range(0, len(src), 3):
            x, y, z = src[i:i + 3]
            ny, nz = c * y - s * z, s * y + c * z
            if move:
                out[key] += [round(x + offset[0], 6), round(ny + offset[1], 6), round(nz + offset[2], 6)]
            else:
                out[key] += [round(x, 6), round(ny, 6), round(nz, 6)]
    return out


def turned_x(part, degrees, offset=(0, 0, 0)):
    return _turn_x(part, degrees, offset)


def turned_z(part, degrees, offset=(0, 0, 0)):
    """The part turned about +z by `degrees`, then moved by `offset`."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    out = dict(part)
    out["positions"], out["normals"] = [], []
    for key, src, move in (("positions", part["positions"], True), ("normals", part["normals"], False)):
        for i in range(0, len(src), 3):
            x, y, z = src[i:i + 3]
            nx, ny = c * x - s * y, s * x + c * y
            o = offset if move else (0, 0, 0)
            out[key] += [round(nx + o[0], 6), round(ny + o[1], 6), round(z + o[2], 6)]
    return out


def spike(base, height, radius, sides=4, lean=(0.0, 0.0)):
    """A cone standing on `base`, its tip leaning by `lean` (x, z)."""
    tip = (base[0] + lean[0], base[1] + height, base[2] + lean[1])
    return cyl(base, tip, radius, 0.0, sides=sides)


def stripes_z(x0, x1, y0, y1, z, count, slant, normal_sign=1):
    """Diagonal hazard stripes on a face at constant z, facing +z (normal_sign 1) or -z: `count`
    parallelograms across x, each leaning by `slant` metres from bottom to top. Returns (dark, light)."""
    dark, light = [], []
    step = (x1 - x0) / count
    for i in range(count):
        a, b = x0 + i * step, x0 + (i + 1) * step
        quad = [(a, y0), (b, y0), (min(b + slant, x1), y1), (min(a + slant, x1), y1)]
        if a + slant >= x1:
            continue
        pts = [[p[0], p[1], z] for p in quad]
        if normal_sign < 0:  # mirrored in x, which also turns the face to -z
            pts = [[-p[0] + x0 + x1, p[1], p[2]] for p in pts]
        (dark if i % 2 == 0 else light).append(tuple(pts))
    return quads(dark, WHITE) if dark else None, quads(light, WHITE) if light else None


def spin_clip(name, joints, axis, seconds, keys=8, loop=True):
    """Every joint of `joints` (index, rest place) turning once about `axis` over `seconds`."""
    channels = []
    times = [round(seconds * k / keys, 6) for k in range(keys + 1)]
    for j, _ in joints:
        values = [quat_axis_angle(axis, 360.0 * k / keys) for k in range(keys + 1)]
        channels.append((j, "rotation", times, values, "LINEAR"))
    return (name, channels, loop)


def fitted(model, design_size, target=(1.0, 1.0, 1.0), centre=(0.0, 0.0, 0.0)):
    """The model, designed at `design_size` metres about `centre`, squeezed into a `target` box
    about the origin: for props that stand in a scaled primitive's place, whose object's scale
    stretches them back to their size (a 13 m wall drawn by a unit box scaled to 13 x 4 x 1)."""
    k = [target[i] / design_size[i] for i in range(3)]
    for parts in model.parts.values():
        for p in parts:
            pos, nor = p["positions"], p["normals"]
            for i in range(0, len(pos), 3):
                for a in range(3):
                    pos[i + a] = round((pos[i + a] - centre[a]) * k[a], 6)
                n = [nor[i + a] / k[a] for a in range(3)]
                length = math.sqrt(sum(c * c for c in n)) or 1.0
                for a in range(3):
                    nor[i + a] = round(n[a] / length, 6)
    return model


def quarter_turned(model):
    """The model turned a quarter turn about +y (+x becomes -z): a run of fence or wall built
    along x, made to run along z."""
    for parts in model.parts.values():
        for p in parts:
            for key in ("positions", "normals"):
                v = p[key]
                for i in range(0, len(v), 3):
                    x, z = v[i], v[i + 2]
                    v[i], v[i + 2] = round(z, 6), round(-x, 6)
    return model


def write_models(root, folder, models, name_width=16):
    """Writes each model of `models` (file name -> Model) under assets/models/<folder>/, in name
    order, and prints its triangle count."""
    out = os.path.join(root, "assets", "models", folder)
    os.makedirs(out, exist_ok=True)
    for file_name, model in sorted(models.items()):
        model.write(os.path.join(out, file_name))
        print("%s/%-*s %4d triangles" % (folder, name_width, file_name, model.triangles()))
