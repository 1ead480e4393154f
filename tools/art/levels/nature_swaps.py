"""Draws a level's own blocking-out nature (its trees, boulders, bushes, logs and rock walls, each a
primitive with a collider) with the nature models instead. The object, its collider and every
field stay; only its MeshRenderer goes, and a child "Model" draws a nature model that fills the
same volume (a trunk-and-crown tree is drawn as one tree as tall as its crown's top)."""

import os
import struct
import json
import random

import nature

_BOUNDS = {}


def model_bounds(name):
    """(min, max) of a nature model's positions, read back from its written .glb."""
    if name not in _BOUNDS:
        path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "models", "nature", name + ".glb")
        with open(path, "rb") as f:
            data = f.read()
        length = struct.unpack("<I", data[12:16])[0]
        doc = json.loads(data[20:20 + length])
        lo, hi = [1e9] * 3, [-1e9] * 3
        for mesh in doc["meshes"]:
            for prim in mesh["primitives"]:
                acc = doc["accessors"][prim["attributes"]["POSITION"]]
                lo = [min(a, b) for a, b in zip(lo, acc["min"])]
                hi = [max(a, b) for a, b in zip(hi, acc["max"])]
        _BOUNDS[name] = (lo, hi)
    return _BOUNDS[name]


def renderer(obj):
    return next((c for c in obj.get("components", []) if c.get("type") == "MeshRenderer"), None)


def drop_renderer(obj):
    """Stops the object drawing its primitive, and takes away the models an earlier run gave it,
    so that every run gives the same result."""
    obj["components"] = [c for c in obj.get("components", []) if c.get("type") != "MeshRenderer"]
    if "children" in obj:
        obj["children"] = [c for c in obj["children"] if not is_generated(c)]


def is_generated(obj):
    name = obj.get("name", "")
    return name == "Model" and not obj.get("children") or (name.startswith("Model") and name[5:].isdigit())


def model_child(model, position, scale, yaw=0.0):
    child = {"name": "Model", "position": [round(v, 3) for v in position]}
    if yaw:
        child["rotation"] = [0, round(yaw, 1), 0]
    child["scale"] = [round(v, 4) for v in scale]
    child["components"] = [{"type": "MeshRenderer", "fields": {"model": "nature/%s.glb" % model}}]
    return child


def fill(obj, model, yaw=0.0):
    """A model filling the object's unit primitive (a box or a sphere, 1 a side)."""
    height = 1.0
    lo, hi = model_bounds(model)
    size = [hi[k] - lo[k] for k in range(3)]
    if yaw in (90, -90, 270):
        size[0], size[2] = size[2], size[0]
    drop_renderer(obj)
    obj.setdefault("children", []).append(
        model_child(model, (0, -height / 2, 0), (1.0 / size[0], height / size[1], 1.0 / size[2]), yaw))


def tree_on_trunk(obj, model, height):
    """A tree `height` metres tall on a trunk primitive (a cylinder, 2 high): its own scale undone."""
    s = obj.get("scale", [1, 1, 1])
    lo, hi = model_bounds(model)
    k = height / (hi[1] - lo[1])
    drop_renderer(obj)
    obj.setdefault("children", []).append(model_child(model, (0, -1, 0), (k / s[0], k / s[1], k / s[2])))


def cliff_row(obj):
    """A row of cliff chunks along the long side of a rock wall's box, a little larger than it."""
    s = obj.get("scale", [1, 1, 1])
    lo, hi = model_bounds("cliff_chunk")
    wide, deep, high = hi[0] - lo[0], hi[2] - lo[2], hi[1] - lo[1]
    along_z = s[2] >= s[0]
    length = s[2] if along_z else s[0]
    count = max(1, round(length / 6.0))
    drop_renderer(obj)
    children = obj.setdefault("children", [])
    for i in range(count):
        t = -0.5 + (i + 0.5) / count
        # Each chunk's wide side runs along the wall; in the box's own (scaled) frame.
        along = length / count * 1.25 / wide
        across = (s[0] if along_z else s[2]) * 1.3 / deep
        up = s[1] * 1.1 / high
        if along_z:
            child = model_child("cliff_chunk", (0, -0.5, t), (along / s[2], up / s[1], across / s[0]), 90)
        else:
            child = model_child("cliff_chunk", (t, -0.5, 0), (along / s[0], up / s[1], across / s[2]), 0)
        child["name"] = "Model%d" % (i + 1)
        children.append(child)


def find(root, path):
    obj = root
    for part in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c.get("name", c.get("prefab")) == part)
    return obj


def trees(obj, rnd):
    """Every trunk-and-crown tree below obj."""
    kids = {c.get("name"): c for c in obj.get("children", [])}
    trunk, crown = kids.get("Trunk"), kids.get("Crown")
    swapped = any(is_generated(c) for c in obj.get("children", []))
    if trunk and crown and (swapped or (renderer(trunk) and renderer(crown))):
        top = crown.get("position", [0, 0, 0])[1] + crown.get("scale", [1, 1, 1])[1] / 2
        model = "broadleaf_small" if obj.get("name", "").startswith("Bush") else rnd.choice(
            ("broadleaf_large", "broadleaf_large", "pine_large"))
        lo, hi = model_bounds(model)
        drop_renderer(trunk)
        drop_renderer(crown)
        drop_renderer(obj)
        obj["children"].append(model_child(model, (0, 0, 0), [top / (hi[1] - lo[1])] * 3, rnd.uniform(0, 360)))
        return
    for c in obj.get("children", []):
        trees(c, rnd)


def apply(level, number, swaps):
    rnd = random.Random(500 + number)
    for child in level["children"]:
        if child.get("name") not in ("Landscape", "Dressing"):
            trees(child, rnd)
    for path, kind in swaps.items():
        obj = find(level, path)
        if kind == "cliffs":
            cliff_row(obj)
        elif kind == "pine":
            tree_on_trunk(obj, "pine_large", 10.0)
        elif kind == "log":
            fill(obj, "log")
        else:
            fill(obj, {"rock": "rock_large", "bush": "bush"}[kind], rnd.choice((0, 90, 180, 270)) if kind == "bush" else 0)
