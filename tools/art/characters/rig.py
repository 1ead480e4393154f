"""Skeletons and clips for the characters: a joint tree resting unturned (so a clip's rotation is
the pose itself), rigid skinning of body parts to joints, and clips sampled from pose functions.

A pose function takes the time in seconds and returns {joint name: (x, y, z) degrees} and,
optionally under the key "@root", a translation of the root joint in metres (its rest place added).
Rotations compose as yaw(y) * pitch(x) * roll(z): a limb is first raised sideways, then swung
forwards or backwards, then turned about the vertical."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from glb_writer import Glb, merge  # noqa: E402
import shapes  # noqa: E402


def _quat(axis, degrees):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


def _mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(x, y, z):
    """(x, y, z, w), rounded so the files stay the same byte for byte."""
    q = _mul(_quat((0, 1, 0), y), _mul(_quat((1, 0, 0), x), _quat((0, 0, 1), z)))
    if q[3] < 0:
        q = tuple(-c for c in q)
    return [round(c, 6) + 0.0 for c in q]


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def keyed(keys, t):
    """Eases between keyed poses: keys is [(time, {joint: (x, y, z)}, root offset or None)]; a
    joint missing from a key rests there (0, 0, 0)."""
    names = sorted({n for _, pose, _ in keys for n in pose})
    if t <= keys[0][0]:
        i = 0
        f = 0.0
    elif t >= keys[-1][0]:
        i = len(keys) - 2
        f = 1.0
    else:
        i = max(k for k in range(len(keys) - 1) if keys[k][0] <= t)
        f = smooth((t - keys[i][0]) / (keys[i + 1][0] - keys[i][0]))
    a, b = keys[i], keys[i + 1]
    out = {}
    for n in names:
        pa, pb = a[1].get(n, (0, 0, 0)), b[1].get(n, (0, 0, 0))
        out[n] = tuple(pa[k] + (pb[k] - pa[k]) * f for k in range(3))
    ra, rb = a[2] or (0, 0, 0), b[2] or (0, 0, 0)
    out["@root"] = tuple(ra[k] + (rb[k] - ra[k]) * f for k in range(3))
    return out


class Rig:
    """joints: [(name, parent name or None, place in the model)]; the first joint is the root."""

    def __init__(self, name, joints):
        self.name = name
        self.joints = joints
        self.index = {n: i for i, (n, _, _) in enumerate(joints)}
        self.places = {n: p for n, _, p in joints}

    def joint(self, name):
        return self.index[name]

    def write(self, path, model_name, materials, parts, clips, rest=None):
        """materials: [(name, linear RGBA, options)]; parts: {material name: [part]};
        clips: [(name, duration, keys, pose function, loop)]. rest: {joint: (x, y, z)}, the pose
        the model shows without a clip (the parts are bound unturned all the same)."""
        g = Glb()
        primitives = []
        for name, colour, options in materials:
            if not parts.get(name):
                continue
            material = g.material(name, colour, **options)
            primitives.append(g.primitive(_lean(merge(parts[name])), material))
        mesh = g.mesh(model_name, primitives)
        nodes = []
        for name, parent, place in self.joints:
            origin = (0, 0, 0) if parent is None else self.places[parent]
            fields = {"translation": [round(place[k] - origin[k], 6) + 0.0 for k in range(3)]}
            if rest and any(rest.get(name, (0, 0, 0))):
                fields["rotation"] = euler(*rest[name])
            nodes.append(g.node(name, **fields))
        for i, (_, parent, _) in enumerate(self.joints):
            if parent is not None:
                g.doc["nodes"][nodes[self.index[parent]]].setdefault("children", []).append(nodes[i])
        body = g.node("Body", mesh=mesh, skin=0)
        root = g.node(model_name, children=[body, nodes[0]])
        g.doc["scenes"][0]["nodes"] = [root]
        g.skin(self.name, nodes, [_translation_inverse(p) for _, _, p in self.joints])
        for clip_name, duration, keys, pose, loop in clips:
            g.clip(clip_name, self._channels(nodes, duration, keys, pose), loop=loop)
        g.write(path)
        return sum(shapes.triangle_count(p) for group in parts.values() for p in group)

    def _channels(self, nodes, duration, keys, pose):
        times = [round(duration * k / keys, 6) for k in range(keys + 1)]
        samples = [pose(t) for t in times]
        names = sorted({n for s in samples for n in s if n != "@root"}, key=self.joint)
        channels = []
        for n in names:
            values = [euler(*s.get(n, (0, 0, 0))) for s in samples]
            channels.append((nodes[self.joint(n)], "rotation", times, values, "LINEAR"))
        if any("@root" in s for s in samples):
            root_name, _, rest = self.joints[0]
            values = []
            for s in samples:
                off = s.get("@root", (0, 0, 0))
                values.append([round(rest[k] + off[k], 6) + 0.0 for k in range(3)])
            channels.append((nodes[0], "translation", times, values, "LINEAR"))
        return channels


def _lean(part):
    """Drops what the figures do not use: texture coordinates (no textures), and vertex colours
    when every one is white (the material's colour alone)."""
    part = dict(part)
    part.pop("uvs", None)
    if all(c == 1 for c in part["colors"]):
        part.pop("colors")
    return part


def _translation_inverse(p):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1]


def limb(rig, a, b, r0, r1, joint, sides=8, colour=(1, 1, 1, 1), turn=0.0):
    """A faceted frustum between two points, skinned to one joint."""
    return shapes.cylinder(a, b, r0, r1, sides=sides, colour=colour, joint=rig.joint(joint), turn=turn)


def cycle(t, period, phase=0.0):
    """sin of the cycle's angle at time t (phase in cycles)."""
    return math.sin(2 * math.pi * (t / period + phase))
