"""A small glTF 2.0 binary writer: buffers, accessors, meshes, materials, PNG textures, skins and
clips, packed into one .glb. Output is byte-for-byte reproducible (no time stamps, sorted keys)."""

import json
import math
import struct
import zlib

FLOAT, UBYTE, USHORT = 5126, 5121, 5123
_COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
_FORMAT = {FLOAT: "f", UBYTE: "B", USHORT: "H"}


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b) tuples, 0..255. A plain RGB PNG."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def srgb(hex_colour, alpha=1.0):
    """'#RRGGBB' to a linear RGBA factor, as glTF colour factors are linear."""
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    h = hex_colour.lstrip("#")
    return [round(lin(int(h[i:i + 2], 16)), 4) for i in (0, 2, 4)] + [alpha]


def quat_axis_angle(axis, degrees):
    """(x, y, z, w) for a turn about a unit axis."""
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return [round(axis[0] * s, 6), round(axis[1] * s, 6), round(axis[2] * s, 6), round(math.cos(half), 6)]


class Glb:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "Wildguard tools/art"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    def _view(self, data):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)})
        self.bin += data
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, normalized=False, bounds=False):
        """values: a flat list of numbers, len a multiple of the element size."""
        n = _COMPONENTS[kind]
        count = len(values) // n
        view = self._view(struct.pack("<%d%s" % (len(values), _FORMAT[component]), *values))
        acc = {"bufferView": view, "componentType": component, "count": count, "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(values[i::n]) for i in range(n)]
            acc["max"] = [max(values[i::n]) for i in range(n)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def material(self, name, colour, metallic=0.0, roughness=0.8, texture=None, emissive=None, unlit=False):
        pbr = {"baseColorFactor": colour, "metallicFactor": metallic, "roughnessFactor": roughness}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        m = {"name": name, "pbrMetallicRoughness": pbr}
        if emissive:
            m["emissiveFactor"] = emissive
        if unlit:
            m["extensions"] = {"KHR_materials_unlit": {}}
            self.doc.setdefault("extensionsUsed", []).append("KHR_materials_unlit")
        self.doc["materials"].append(m)
        return len(self.doc["materials"]) - 1

    def texture(self, png):
        view = self._view(png)
        self.doc.setdefault("images", []).append({"bufferView": view, "mimeType": "image/png"})
        self.doc.setdefault("samplers", []).append({"magFilter": 9728, "minFilter": 9986})
        self.doc.setdefault("textures", []).append({"source": len(self.doc["images"]) - 1,
                                                    "sampler": len(self.doc["samplers"]) - 1})
        return len(self.doc["textures"]) - 1

    def primitive(self, part, material):
        """part: a dict of flat lists (positions, normals, uvs, colors, joints, weights, indices)."""
        attrs = {"POSITION": self.accessor(part["positions"], "VEC3", bounds=True),
                 "NORMAL": self.accessor(part["normals"], "VEC3")}
        if part.get("uvs"):
            attrs["TEXCOORD_0"] = self.accessor(part["uvs"], "VEC2")
        if part.get("colors"):
            attrs["COLOR_0"] = self.accessor(part["colors"], "VEC4")
        if part.get("joints"):
            attrs["JOINTS_0"] = self.accessor(part["joints"], "VEC4", UBYTE)
            attrs["WEIGHTS_0"] = self.accessor(part["weights"], "VEC4")
        indices = self.accessor(part["indices"], "SCALAR", USHORT)
        return {"attributes": attrs, "indices": indices, "material": material}

    def mesh(self, name, primitives):
        self.doc["meshes"].append({"name": name, "primitives": primitives})
        return len(self.doc["meshes"]) - 1

    def node(self, name, **fields):
        self.doc["nodes"].append(dict({"name": name}, **fields))
        return len(self.doc["nodes"]) - 1

    def skin(self, name, joints, inverse_binds):
        acc = self.accessor([v for m in inverse_binds for v in m], "MAT4")
        self.doc.setdefault("skins", []).append({"name": name, "joints": joints, "inverseBindMatrices": acc})
        return len(self.doc["skins"]) - 1

    def clip(self, name, channels, loop=True):
        """channels: (node, path, times, values per key, interpolation)."""
        samplers, targets = [], []
        for node, path, times, values, interpolation in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            samplers.append({"input": self.accessor(times, "SCALAR", bounds=True),
                             "output": self.accessor([c for v in values for c in v], kind),
                             "interpolation": interpolation})
            targets.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append(
            {"name": name, "samplers": samplers, "channels": targets, "extras": {"loop": loop}})

    def write(self, path):
        for key in [k for k, v in self.doc.items() if v == []]:
            del self.doc[key]
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, sort_keys=True, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        with open(path, "wb") as out:
            out.write(b"glTF" + struct.pack("<II", 2, total))
            out.write(struct.pack("<I", len(text)) + b"JSON" + text)
            out.write(struct.pack("<I", len(self.bin)) + b"BIN\x00" + bytes(self.bin))


def box(center, size, colour=(1, 1, 1, 1), joint=None, shade=0.85, uv_scale=1.0):
    """A box of 24 vertices (flat faces) and 12 triangles; its lower vertices darkened by `shade`."""
    cx, cy, cz = center
    hx, hy, hz = (s / 2 for s in size)
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    part = {k: [] for k in ("positions", "normals", "uvs", "colors", "joints", "weights", "indices")}
    for n, u, v in faces:
        base = len(part["positions"]) // 3
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] + su * u[i] + sv * v[i] for i in range(3)]
            part["positions"] += [cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz]
            part["normals"] += list(n)
            part["uvs"] += [(su + 1) / 2 * uv_scale, (1 - (sv + 1) / 2) * uv_scale]
            k = shade if p[1] < 0 else 1.0
            part["colors"] += [k, k, k, 1.0] if colour is None else [colour[0] * k, colour[1] * k, colour[2] * k, colour[3]]
            if joint is not None:
                part["joints"] += [joint, 0, 0, 0]
                part["weights"] += [1.0, 0.0, 0.0, 0.0]
        part["indices"] += [base, base + 1, base + 2, base, base + 2, base + 3]
    return part


def merge(parts):
    out = {k: [] for k in parts[0]}
    for part in parts:
        base = len(out["positions"]) // 3
        for k, v in part.items():
            out[k] += [i + base for i in v] if k == "indices" else v
    return out
