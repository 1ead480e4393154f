#!/usr/bin/env python3
"""Builds the height maps of the terrain test scenes as 16-bit greyscale PNG files:

    assets/textures/terrain/slope_test.png   61 x 61 samples, 1 m apart: a meadow 1 m high in the
        south (z < -10), a straight ramp rising 8 m over the 20 m up to z = +10, and a plateau 9 m
        high beyond it; a sandy hollow sinks to 0 in the south-west (around x = -20, z = -20) and a
        steep rocky mound rises on the east side (around x = 22, z = 2). With heightScale 10 a
        sample of 65535 stands 10 m high.

    python3 tools/art/make_terrain_heightmaps.py [OUTPUT_DIR]   (default: assets/textures/terrain)

Only the Python standard library is needed; the output is reproducible byte for byte."""

import math
import os
import struct
import sys
import zlib


def png16_grey(width, height, samples):
    """A 16-bit greyscale PNG of rows of 0..65535 samples."""
    raw = bytearray()
    for row in range(height):
        raw.append(0)  # no filter
        for value in samples[row * width:(row + 1) * width]:
            raw += struct.pack(">H", value)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 16, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def slope_test():
    """Heights in metres of the slope test: 61 samples a side, 1 m apart, centred on 0."""
    n, heights = 61, []
    for row in range(n):
        z = row - 30
        ramp = min(max((z + 10) / 20.0, 0.0), 1.0)
        for column in range(n):
            x = column - 30
            h = 1.0 + 8.0 * ramp
            hollow = math.hypot(x + 20, z + 20)
            if hollow < 7:
                h -= 1.0 * (0.5 + 0.5 * math.cos(math.pi * hollow / 7))
            mound = math.hypot(x - 22, z - 2)
            if mound < 7:
                h += 6.0 * (1 - mound / 7) ** 1.5
            heights.append(min(h, 10.0))
    return n, heights


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "textures", "terrain")
    os.makedirs(out, exist_ok=True)
    n, heights = slope_test()
    samples = [round(h / 10.0 * 65535) for h in heights]
    with open(os.path.join(out, "slope_test.png"), "wb") as f:
        f.write(png16_grey(n, n, samples))


if __name__ == "__main__":
    main()
