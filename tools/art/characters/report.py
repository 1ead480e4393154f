"""Reads a written .glb back and describes it: triangles, rest-pose bounds, file size, clips."""

import json
import os
import struct


def read_json(path):
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack("<I", data[12:16])[0]
    return json.loads(data[20:20 + length]), len(data)


def summary(path):
    doc, size = read_json(path)
    acc = doc["accessors"]
    triangles = 0
    lo, hi = [1e9] * 3, [-1e9] * 3
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            triangles += acc[prim["indices"]]["count"] // 3
            p = acc[prim["attributes"]["POSITION"]]
            lo = [min(lo[k], p["min"][k]) for k in range(3)]
            hi = [max(hi[k], p["max"][k]) for k in range(3)]
    clips = []
    for anim in doc.get("animations", []):
        length = max(acc[s["input"]]["max"][0] for s in anim["samplers"])
        clips.append((anim["name"], round(length, 3), anim.get("extras", {}).get("loop", True)))
    return {"triangles": triangles, "min": lo, "max": hi, "bytes": size, "clips": clips,
            "materials": [m["name"] for m in doc["materials"]]}


def describe(path, root):
    s = summary(path)
    rel = os.path.relpath(path, os.path.join(root, "assets", "models"))
    size = [round(s["max"][k] - s["min"][k], 2) for k in range(3)]
    clips = ", ".join("%s %.2fs%s" % (n, d, "" if loop else " (holds)") for n, d, loop in s["clips"])
    return "%-32s %5d tris  %6.1f KB  size %s  clips: %s" % (rel, s["triangles"], s["bytes"] / 1024, size, clips)


def stance_speed(path, clip, duration, feet, samples=48):
    """How fast a foot moves backwards under the body while it touches the ground (within 1.5 cm
    of the lowest any foot reaches), in m/s, averaged over the cycle and the feet. A cycle played while the body moves at this speed keeps
    its planted feet still on the ground."""
    from preview import joint_places
    frames = [joint_places(path, clip, duration * k / samples) for k in range(samples + 1)]
    dt = duration / samples
    ground = min(fr[f][1] for fr in frames for f in feet)
    speeds = []
    for f in feet:
        for k in range(samples):
            dz = frames[k + 1][f][2] - frames[k][f][2]
            touching = max(frames[k][f][1], frames[k + 1][f][1]) <= ground + 0.015
            if dz < 0 and touching:
                speeds.append(-dz / dt)
    return sum(speeds) / len(speeds) if speeds else 0.0
