#!/usr/bin/env python3
"""A quick look at the props generator's models without the game: a flat-shaded software render
of each model from three-quarters front and from the side, written as PNGs into a folder.

    python3 tools/art/props/preview.py OUTPUT_DIR [NAME_PART]"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kit  # noqa: E402,F401  (puts the shared writer on the path)
from glb_writer import png_bytes  # noqa: E402
import build  # noqa: E402,F401
import buildings  # noqa: E402
import jets  # noqa: E402
import vehicles  # noqa: E402

SUN = (0.4, 0.8, 0.45)


def _to_srgb(c):
    c = max(0.0, min(1.0, c))
    return int(255 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))


def render(model, yaw, pitch, size=320):
    lo, hi = model.bounds()
    centre = [(lo[k] + hi[k]) / 2 for k in range(3)]
    extent = max(hi[k] - lo[k] for k in range(3)) * 0.62 or 1.0
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(p):
        x, y, z = p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]
        x, z = cy * x + sy * z, -sy * x + cy * z
        y, z = cp * y - sp * z, sp * y + cp * z
        return ((x / extent + 1) * size / 2, (1 - y / extent) * size / 2, z)

    depth = [[1e9] * size for _ in range(size)]
    image = [[(200, 215, 225)] * size for _ in range(size)]
    s = math.sqrt(sum(c * c for c in SUN))
    sun = [c / s for c in SUN]
    for name, parts in model.parts.items():
        colour = model.materials[name][0]
        for part in parts:
            pos, nor = part["positions"], part["normals"]
            for t in range(0, len(part["indices"]), 3):
                ids = part["indices"][t:t + 3]
                pts = [view(pos[3 * i:3 * i + 3]) for i in ids]
                n = nor[3 * ids[0]:3 * ids[0] + 3]
                light = 0.35 + 0.65 * max(0.0, sum(n[k] * sun[k] for k in range(3)))
                rgb = tuple(_to_srgb(colour[k] * light) for k in range(3))
                _fill(pts, rgb, depth, image, size)
    return image


def _fill(pts, rgb, depth, image, size):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = pts
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(area) < 1e-9:
        return
    for y in range(max(0, int(min(y0, y1, y2))), min(size, int(max(y0, y1, y2)) + 1)):
        for x in range(max(0, int(min(x0, x1, x2))), min(size, int(max(x0, x1, x2)) + 1)):
            px, py = x + 0.5, y + 0.5
            w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area
            w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area
            w2 = 1 - w0 - w1
            if w0 < 0 or w1 < 0 or w2 < 0:
                continue
            z = w0 * z0 + w1 * z1 + w2 * z2
            if z < depth[y][x]:
                depth[y][x] = z
                image[y][x] = rgb


def main():
    out = sys.argv[1]
    want = sys.argv[2] if len(sys.argv) > 2 else ""
    os.makedirs(out, exist_ok=True)
    for file_name, model, _ in list(vehicles.models()) + list(jets.models()) + list(buildings.models()):
        if want not in file_name:
            continue
        a = render(model, 215, -25)
        b = render(model, 90, 5)
        rows = [ra + rb for ra, rb in zip(a, b)]
        with open(os.path.join(out, file_name.replace(".glb", ".png")), "wb") as f:
            f.write(png_bytes(len(rows[0]), len(rows), rows))


if __name__ == "__main__":
    main()
