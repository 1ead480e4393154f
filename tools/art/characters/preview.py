#!/usr/bin/env python3
"""A quick look at a model without the game: poses it at a clip's time and draws it from the front,
the side and above into a PNG (flat shading, orthographic, painter's order).

    python3 tools/art/characters/preview.py MODEL.glb OUT.png [CLIP [SECONDS]] ..."""

import math
import struct
import sys

import rig  # noqa: F401 (puts tools/art on the path)
from glb_writer import png_bytes  # noqa: E402
from report import read_json  # noqa: E402


def _load(path):
    doc, _ = read_json(path)
    with open(path, "rb") as f:
        data = f.read()
    jlen = struct.unpack("<I", data[12:16])[0]
    binary = data[20 + jlen + 8:]

    def accessor(i):
        a = doc["accessors"][i]
        v = doc["bufferViews"][a["bufferView"]]
        n = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
        fmt = {5126: "f", 5121: "B", 5123: "H"}[a["componentType"]]
        vals = struct.unpack_from("<%d%s" % (a["count"] * n, fmt), binary, v["byteOffset"])
        return [vals[k:k + n] for k in range(0, len(vals), n)]
    return doc, accessor


def _qmat(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def _sample(times, values, t):
    if t <= times[0]:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    i = max(k for k in range(len(times)) if times[k] <= t)
    f = (t - times[i]) / (times[i + 1] - times[i])
    v = [values[i][k] + (values[i + 1][k] - values[i][k]) * f for k in range(len(values[i]))]
    if len(v) == 4:
        n = math.sqrt(sum(c * c for c in v))
        v = [c / n for c in v]
    return v


def joint_places(path, clip, t):
    """{node name: its place in the model} at the clip's time."""
    doc, acc, glob = _posed(path, clip, t)
    return {n["name"]: glob(i)[1] for i, n in enumerate(doc["nodes"])}


def _posed(path, clip, t):
    doc, acc = _load(path)
    nodes = doc["nodes"]
    local = {i: (list(n.get("translation", [0, 0, 0])), list(n.get("rotation", [0, 0, 0, 1]))) for i, n in enumerate(nodes)}
    if clip:
        anim = next(a for a in doc["animations"] if a["name"] == clip)
        for ch in anim["channels"]:
            s = anim["samplers"][ch["sampler"]]
            times = [v[0] for v in acc(s["input"])]
            val = _sample(times, acc(s["output"]), t)
            tr, rot = local[ch["target"]["node"]]
            if ch["target"]["path"] == "translation":
                local[ch["target"]["node"]] = (list(val), rot)
            else:
                local[ch["target"]["node"]] = (tr, list(val))
    parent = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}
    world = {}

    def glob(i):
        if i in world:
            return world[i]
        tr, rot = local[i]
        m = _qmat(rot)
        if i in parent:
            pm, pt = glob(parent[i])
            m2 = [[sum(pm[r][k] * m[k][c] for k in range(3)) for c in range(3)] for r in range(3)]
            t2 = [pt[r] + sum(pm[r][k] * tr[k] for k in range(3)) for r in range(3)]
            world[i] = (m2, t2)
        else:
            world[i] = (m, tr)
        return world[i]

    return doc, acc, glob


def posed_triangles(path, clip=None, t=0.0):
    doc, acc, glob = _posed(path, clip, t)
    skin = doc["skins"][0]
    ibm = acc(skin["inverseBindMatrices"])
    tris = []
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            colour = doc["materials"][prim["material"]]["pbrMetallicRoughness"]["baseColorFactor"]
            pos = acc(prim["attributes"]["POSITION"])
            joints = acc(prim["attributes"]["JOINTS_0"])
            cols = acc(prim["attributes"]["COLOR_0"]) if "COLOR_0" in prim["attributes"] else None
            idx = [v[0] for v in acc(prim["indices"])]
            out = []
            for k, p in enumerate(pos):
                j = joints[k][0]
                m, tr = glob(skin["joints"][j])
                b = ibm[j]
                q = [p[0] + b[12], p[1] + b[13], p[2] + b[14]]  # the binds are translations
                out.append([tr[r] + sum(m[r][c] * q[c] for c in range(3)) for r in range(3)])
            for k in range(0, len(idx), 3):
                c = colour[:3] if not cols else [colour[i] * cols[idx[k]][i] for i in range(3)]
                tris.append(([out[idx[k]], out[idx[k + 1]], out[idx[k + 2]]], c))
    return tris


def draw(tris, size=200, view="front"):
    img = [[(235, 240, 245)] * size for _ in range(size)]
    depth = [[-1e9] * size for _ in range(size)]
    proj = {"front": lambda p: (p[0], p[1], p[2]), "side": lambda p: (p[2], p[1], -p[0]),
            "top": lambda p: (-p[0], -p[2], p[1])}[view]
    scale, cy = size / 2.4, size * 0.92
    light = (0.4, 0.8, 0.45)
    for pts, colour in tris:
        a, b, c = (proj(p) for p in pts)
        n = [(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
             (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
             (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])]
        length = math.sqrt(sum(v * v for v in n)) or 1
        shade = 0.35 + 0.65 * abs(sum(n[i] * light[i] for i in range(3)) / length)
        rgb = tuple(min(255, int(255 * (max(0, v) ** (1 / 2.2)) * shade)) for v in colour)
        sx = [size / 2 + v[0] * scale for v in (a, b, c)]
        sy = [cy - v[1] * scale if view != "top" else size / 2 + v[1] * scale for v in (a, b, c)]
        z = [v[2] for v in (a, b, c)]
        x0, x1 = max(0, int(min(sx))), min(size - 1, int(max(sx)) + 1)
        y0, y1 = max(0, int(min(sy))), min(size - 1, int(max(sy)) + 1)
        den = (sy[1] - sy[2]) * (sx[0] - sx[2]) + (sx[2] - sx[1]) * (sy[0] - sy[2])
        if abs(den) < 1e-9:
            continue
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                w0 = ((sy[1] - sy[2]) * (x - sx[2]) + (sx[2] - sx[1]) * (y - sy[2])) / den
                w1 = ((sy[2] - sy[0]) * (x - sx[2]) + (sx[0] - sx[2]) * (y - sy[2])) / den
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                d = w0 * z[0] + w1 * z[1] + w2 * z[2]
                if d > depth[y][x]:
                    depth[y][x] = d
                    img[y][x] = rgb
    return img


def main():
    model, out = sys.argv[1], sys.argv[2]
    shots = sys.argv[3:] or ["-"]
    rows = []
    i = 0
    while i < len(shots):
        clip = None if shots[i] == "-" else shots[i]
        t = float(shots[i + 1]) if i + 1 < len(shots) and shots[i + 1].replace(".", "").isdigit() else 0.0
        i += 2 if i + 1 < len(shots) and shots[i + 1].replace(".", "").isdigit() else 1
        tris = posed_triangles(model, clip, t)
        views = [draw(tris, 200, v) for v in ("front", "side", "top")]
        for y in range(200):
            rows.append(views[0][y] + views[1][y] + views[2][y])
    with open(out, "wb") as f:
        f.write(png_bytes(600, len(rows), rows))


if __name__ == "__main__":
    main()
