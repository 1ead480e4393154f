"""Dresses one level file: its shaped ground (a drawn `Terrain` named "Landscape", with its height
map), the vegetation and rocks around its routes ("Dressing"), its paths and water sheets.

Only what is drawn changes. The level's `Ground` box keeps its collider and `NavWalkable` (it
stays the floor everyone walks on and the navigation mesh's ground) and only stops drawing; the
terrain has no collider, and the dressing none, so no route, trigger or shot meets anything new."""

import math
import random

import ground as ground_shape
import nature_swaps

GENERATED = ("Landscape", "Dressing")
PATH_OBJECTS = ("Path", "Trail", "Road", "TrailPath")
ROUTE_TAGS = ("Target", "Cage", "Door")
ROUTE_PREFABS = ("SlidingDoor", "EagleCage", "CheckpointEagleCage", "Cage", "ValleyGate", "StationDoor")

RESOLUTION = 129     # 1.2 m between samples; the terrain pass draws every one (see docs/art.md)
MARGIN = 50.0        # metres of shaped ground beyond the floor on every side
BASE = 18.0          # the terrain's object stands this far below the floor (the deepest carve)
HEIGHT_SCALE = 48.0

SKIES = {  # the palette's sky and fog colours for each kind of atmosphere a level lists, by its sky's name
    "DaySky": ([0.61, 0.79, 0.93, 1], [0.80, 0.88, 0.94, 1]),      # #9CC9EE, fading to #E8F3FA
    "DuskSky": ([0.93, 0.62, 0.42, 1], [0.86, 0.72, 0.6, 1]),
    "OvercastSky": ([0.62, 0.67, 0.71, 1], [0.7, 0.74, 0.76, 1]),
}


def r2(v):
    return round(v + 0.0, 2)


class Scan:
    """What the level file already tells: its floor, every placed object, its route."""

    def __init__(self, level):
        self.level = level
        self.objects = []  # (path, name, tag, prefab, world position, scale)
        for child in level["children"]:
            if child.get("name") not in GENERATED:
                self._walk(child, "", (0.0, 0.0, 0.0))
        ground = next(c for c in level["children"] if c.get("name") == "Ground")
        gp, gs = ground.get("position", [0, 0, 0]), ground.get("scale", [1, 1, 1])
        self.floor = (gp[0] - gs[0] / 2, gp[0] + gs[0] / 2, gp[2] - gs[2] / 2, gp[2] + gs[2] / 2)
        self.has_path = any(name in PATH_OBJECTS for _, name, *_ in self.objects)

    def _walk(self, obj, path, parent):
        p = obj.get("position", [0, 0, 0])
        world = (parent[0] + p[0], parent[1] + p[1], parent[2] + p[2])
        name = obj.get("name", obj.get("prefab", ""))
        here = path + "/" + name
        self.objects.append((here, name, obj.get("tag"), obj.get("prefab"), world, obj.get("scale")))
        for c in obj.get("children", []):
            self._walk(c, here, world)

    def route(self):
        """The start point, then where each task sends the ranger, in task order."""
        start = next((w for path, name, *_, w, _ in self.objects if name == "StartPoint"), (0.0, 0.0, 0.0))
        points = [(start[0], start[2])]
        mission = next((c for c in self.level["children"] if c.get("name") == "Mission"), {"children": []})
        tasks = sorted((c for c in mission.get("children", []) if c.get("name", "").startswith("Task")),
                       key=lambda c: int(c["name"][4:] or 0))
        for task in tasks:
            spots = [w for path, name, tag, prefab, w, _ in self.objects
                     if path.startswith("/Mission/" + task["name"] + "/")
                     and (tag in ROUTE_TAGS or prefab in ROUTE_PREFABS)]
            if spots:
                points.append((sum(s[0] for s in spots) / len(spots), sum(s[2] for s in spots) / len(spots)))
        return points

    def keep_clear(self):
        """(x, z, radius) of everything placed: dressing keeps its distance."""
        out = []
        for path, name, tag, prefab, w, scale in self.objects:
            if name in ("Ground", "Atmosphere", "Mission", "Camera") or name in PATH_OBJECTS:
                continue
            radius = 0.8 if not scale else max(abs(scale[0]), abs(scale[2])) / 2
            if radius > 20:  # long walls and fences: their middle is no measure, skip the disc
                continue
            out.append((w[0], w[2], radius))
        return out


def model_object(name, model, x, y, z, yaw=0.0, scale=1.0, shadows=True):
    obj = {"name": name, "position": [r2(x), r2(y), r2(z)]}
    if yaw:
        obj["rotation"] = [0, r2(yaw), 0]
    if scale != 1.0:
        obj["scale"] = [r2(scale)] * 3
    fields = {"model": "nature/" + model + ".glb"}
    if not shadows:
        fields["castShadows"] = False
    obj["components"] = [{"type": "MeshRenderer", "fields": fields}]
    return obj


def primitive_object(name, primitive, colour, position, scale, yaw=0.0, texture=None, texture_scale=None):
    material = {"name": name.rstrip("0123456789"), "color": colour}
    if texture:
        material["mainTexture"] = texture
        material["mainTextureScale"] = texture_scale
    obj = {"name": name, "position": [r2(v) for v in position]}
    if yaw:
        obj["rotation"] = [0, r2(yaw), 0]
    obj["scale"] = [round(v, 3) for v in scale]
    obj["components"] = [{"type": "MeshRenderer",
                          "fields": {"primitive": primitive, "castShadows": False, "material": material}}]
    return obj


PATH_COLOUR = [0.45, 0.35, 0.22, 1]    # the palette's earth, #9C7A4E, as it reads lit
# Steps on a path or a road crunch (the footsteps' gravel sound), on the rest of the floor they brush grass.
GRAVEL_STEPS = {"type": "StepGround", "fields": {"kind": "gravel"}}
WATER_COLOUR = [0.25, 0.53, 0.72, 1]   # #3F88B8


class Dresser:
    def __init__(self, number, level, plan):
        self.number, self.level, self.plan = number, level, plan
        self.scan = Scan(level)
        x0, x1, z0, z1 = self.scan.floor
        self.centre = ((x0 + x1) / 2, (z0 + z1) / 2)
        self.size = max(x1 - x0, z1 - z0) + 2 * MARGIN
        gplan = dict(plan)
        gplan["floor"] = self.scan.floor
        self.ground = ground_shape.Ground(gplan)
        self.route = self.scan.route()
        self.clear = self.scan.keep_clear()
        self.rnd = random.Random(1000 + number)
        self.counts = {}

    # --- the height map -------------------------------------------------------------------------
    def heights(self):
        n, half = RESOLUTION, self.size / 2
        step = self.size / (n - 1)
        rows = []
        for row in range(n):
            z = self.centre[1] - half + row * step
            for col in range(n):
                x = self.centre[0] - half + col * step
                local = BASE + self.ground.height(x, z)
                rows.append(min(max(round(local / HEIGHT_SCALE * 65535), 0), 65535))
        return n, rows

    def landscape(self):
        return {"name": "Landscape", "position": [r2(self.centre[0]), -BASE, r2(self.centre[1])],
                "components": [{"type": "Terrain", "fields": {
                    "heightMap": "textures/terrain/level%02d.png" % self.number,
                    "size": [r2(self.size), r2(self.size)], "resolution": RESOLUTION,
                    "heightScale": HEIGHT_SCALE, "sandHeight": BASE - 0.8,
                    "dirtSlope": 20, "rockSlope": 34}}]}

    # --- placement ------------------------------------------------------------------------------
    def route_distance(self, x, z):
        pts = self.route
        if len(pts) == 1:
            return math.hypot(x - pts[0][0], z - pts[0][1])
        return min(ground_shape.segment_distance(x, z, pts[i], pts[i + 1]) for i in range(len(pts) - 1))

    def behind_start(self, x, z):
        """The chase camera starts behind the ranger: keep that corridor open."""
        (sx, sz) = self.route[0]
        return ground_shape.segment_distance(x, z, (sx, sz), (sx, sz - 18)) < 7.0

    def clear_of_objects(self, x, z, margin):
        return all(math.hypot(x - cx, z - cz) > r + margin for cx, cz, r in self.clear)

    def in_rects(self, x, z, key, pad=0.0):
        return any(ground_shape.rect_distance(x, z, r) <= pad for r in self.plan.get(key, []))

    def carved(self, x, z):
        return any(ground_shape.rect_distance(x, z, c["rect"]) < c.get("edge", 2) + 1.0 for c in self.plan.get("carve", []))

    def slope(self, x, z):
        h = self.ground.height
        dx = (h(x + 1, z) - h(x - 1, z)) / 2
        dz = (h(x, z + 1) - h(x, z - 1)) / 2
        return math.degrees(math.atan(math.hypot(dx, dz)))

    def add(self, out, model, x, z, y=None, yaw=None, scale=1.0, shadows=None):
        self.counts[model] = self.counts.get(model, 0) + 1
        name = "".join(p.capitalize() for p in model.split("_")) + str(self.counts[model])
        if y is None:
            y = self.ground.height(x, z)
        if shadows is None:  # only what stands on or by the floor casts a shadow: the rest is far
            shadows = ground_shape.rect_distance(x, z, self.scan.floor) < 8
        out.append(model_object(name, model, x, y, z, self.rnd.uniform(0, 360) if yaw is None else yaw, scale, shadows))

    def outer(self, out):
        """Groves, trees and rocks on the hills beyond the floor."""
        half, step = self.size / 2 - 6, 17.0
        rnd = self.rnd
        x0, x1, z0, z1 = self.scan.floor
        gx = self.centre[0] - half
        while gx <= self.centre[0] + half:
            gz = self.centre[1] - half
            while gz <= self.centre[1] + half:
                x, z = gx + rnd.uniform(-4, 4), gz + rnd.uniform(-4, 4)
                gz += step
                d = ground_shape.rect_distance(x, z, self.scan.floor)
                if d < 5 or self.in_rects(x, z, "open", 1.0) or self.carved(x, z) or self.behind_start(x, z):
                    continue
                slope, roll = self.slope(x, z), rnd.random()
                if slope > 30:
                    if roll < 0.35:
                        self.add(out, "cliff_chunk", x, z, self.ground.height(x, z) - 2.0, scale=rnd.uniform(0.8, 1.3))
                    continue
                if d < 14 and roll < 0.3:
                    self.add(out, rnd.choice(("bush", "bush_berries", "rock_large")), x, z, scale=rnd.uniform(0.9, 1.4))
                elif roll < 0.62:
                    self.add(out, "grove_pines" if self.ground.height(x, z) > 7 or roll < 0.3 else "grove_mixed",
                             x, z, self.ground.height(x, z) - 0.2, scale=rnd.uniform(0.85, 1.2))
                elif roll < 0.82:
                    self.add(out, rnd.choice(("pine_large", "broadleaf_large")), x, z,
                             self.ground.height(x, z) - 0.1, scale=rnd.uniform(0.8, 1.2))
                elif roll < 0.9:
                    self.add(out, "rock_large", x, z, scale=rnd.uniform(0.8, 1.8))
            gx += step

    def inner(self, out):
        """Low cover and a few trees on the floor, clear of the routes, of every placed object and
        of the camera's corridor behind the start."""
        x0, x1, z0, z1 = self.scan.floor
        rnd, step = self.rnd, 7.0
        gx = x0 + 3
        while gx <= x1 - 3:
            gz = z0 + 3
            while gz <= z1 - 3:
                x, z = gx + rnd.uniform(-2.5, 2.5), gz + rnd.uniform(-2.5, 2.5)
                gz += step
                if self.in_rects(x, z, "clear", 1.5) or self.carved(x, z) or self.behind_start(x, z):
                    continue
                route = self.route_distance(x, z)
                if route < 4.5 or not self.clear_of_objects(x, z, 2.5):
                    continue
                roll = rnd.random()
                y = ground_shape.FLOOR
                if route > 10 and self.clear_of_objects(x, z, 5.0) and roll < 0.22:
                    self.add(out, rnd.choice(("broadleaf_small", "pine_small", "broadleaf_large")), x, z, y,
                             scale=rnd.uniform(0.85, 1.15))
                elif roll < 0.45:
                    for k in range(3):
                        self.add(out, "grass_tuft", x + rnd.uniform(-1, 1), z + rnd.uniform(-1, 1), y,
                                 scale=rnd.uniform(0.8, 1.4), shadows=False)
                elif roll < 0.62:
                    self.add(out, rnd.choice(("bush", "bush_berries")), x, z, y, scale=rnd.uniform(0.8, 1.3))
                elif roll < 0.74:
                    self.add(out, "rock_small", x, z, y, scale=rnd.uniform(0.8, 1.6))
                elif roll < 0.78:
                    self.add(out, "log", x, z, y)
            gx += step

    def edges(self, out):
        """A line of cliff rocks along each failure edge, beyond its trigger, seen from afar."""
        for (ax, az), (bx, bz) in self.plan.get("edges", []):
            length = math.hypot(bx - ax, bz - az)
            yaw = math.degrees(math.atan2(bx - ax, bz - az)) + 90
            for k in range(int(length // 5) + 1):
                t = k * 5 / length
                x, z = ax + (bx - ax) * t, az + (bz - az) * t
                self.add(out, "cliff_chunk" if k % 2 == 0 else "rock_large", x, z,
                         self.ground.height(x, z) - (2.5 if k % 2 == 0 else 0.2),
                         yaw=yaw + self.rnd.uniform(-20, 20), scale=self.rnd.uniform(0.6, 0.8))

    def reeds(self, out):
        for x0, x1, z0, z1 in self.plan.get("reeds", []):
            perimeter = [((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]
            for (ax, az), (bx, bz) in perimeter:
                length = math.hypot(bx - ax, bz - az)
                for k in range(int(length // 2.5)):
                    x = ax + (bx - ax) * k / (length / 2.5) + self.rnd.uniform(-0.6, 0.6)
                    z = az + (bz - az) * k / (length / 2.5) + self.rnd.uniform(-0.6, 0.6)
                    if self.route_distance(x, z) < 2.5 or not self.clear_of_objects(x, z, 0.6):
                        continue
                    self.add(out, "reeds", x, z, max(ground_shape.FLOOR, self.ground.height(x, z)),
                             scale=self.rnd.uniform(0.8, 1.2), shadows=False)

    def rings(self, out):
        for cx, cz, r in self.plan.get("ring", []):
            for k in range(8):
                a = 2 * math.pi * k / 8
                self.add(out, "rock_small", cx + r * math.cos(a), cz + r * math.sin(a), ground_shape.FLOOR,
                         scale=self.rnd.uniform(1.0, 1.6))

    def paths(self, out):
        """A worn earth strip along the route, where the level draws none of its own."""
        if self.scan.has_path or len(self.route) < 2:
            return
        for i in range(len(self.route) - 1):
            (ax, az), (bx, bz) = self.route[i], self.route[i + 1]
            length = math.hypot(bx - ax, bz - az)
            if length < 0.5:
                continue
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            for obj in (primitive_object("PathStrip%d" % (i + 1), "box", PATH_COLOUR,
                                         ((ax + bx) / 2, 0.004, (az + bz) / 2), (2.4, 0.008, length), yaw),
                        primitive_object("PathBend%d" % (i + 1), "cylinder", PATH_COLOUR,
                                         (bx, 0.004, bz), (2.4, 0.004, 2.4))):
                obj["components"].append(dict(GRAVEL_STEPS))
                out.append(obj)

    def water(self, out):
        for k, ((x0, x1, z0, z1), y) in enumerate(self.plan.get("water", [])):
            x0, x1 = max(x0, self.centre[0] - self.size / 2), min(x1, self.centre[0] + self.size / 2)
            out.append(primitive_object("WaterSheet%d" % (k + 1), "plane", WATER_COLOUR,
                                        ((x0 + x1) / 2, y, (z0 + z1) / 2), ((x1 - x0) / 10, 1, (z1 - z0) / 10)))

    def dressing(self):
        out = []
        self.paths(out)
        self.water(out)
        self.edges(out)
        self.reeds(out)
        self.rings(out)
        self.inner(out)
        self.outer(out)
        return {"name": "Dressing", "children": out}

    # --- the level file -------------------------------------------------------------------------
    def apply(self):
        level = self.level
        level["children"] = [c for c in level["children"] if c.get("name") not in GENERATED]
        ground = next(c for c in level["children"] if c.get("name") == "Ground")
        ground["components"] = [c for c in ground["components"] if c.get("type") != "MeshRenderer"]
        for path, moves in self.plan.get("water_moves", {}).items():
            obj = find(level, path)
            obj.update(moves)
        self.sky()
        nature_swaps.apply(level, self.number, self.plan.get("swaps", {}))
        self.gravel_paths(level)
        level["children"] += [self.landscape(), self.dressing()]
        return level

    def gravel_paths(self, obj):
        """The level's own paths and roads (drawn boxes) sound of gravel underfoot, as the strips do."""
        for child in obj.get("children", []):
            comps = child.get("components", [])
            drawn = any(c.get("type") == "MeshRenderer" and c.get("fields", {}).get("primitive") == "box" for c in comps)
            if child.get("name") in PATH_OBJECTS and drawn and not any(c.get("type") == "StepGround" for c in comps):
                comps.append(dict(GRAVEL_STEPS))
            self.gravel_paths(child)

    def sky(self):
        """Each atmosphere the level may pick takes the palette's colours for its kind of sky; its
        fog's density and the night's own colours stay as the level has them."""
        atmosphere = find(self.level, "Atmosphere")
        for comp in atmosphere.get("components", []):
            if comp.get("type") == "AtmosphareController":
                for entry in comp["fields"]["AtmosData"]:
                    if entry["skyBox"]["name"] in SKIES:
                        entry["skyBox"]["color"], entry["FogColor"] = SKIES[entry["skyBox"]["name"]]


def find(level, path):
    obj = level
    for part in path.split("/"):
        obj = next(c for c in obj["children"] if c.get("name", c.get("prefab")) == part)
    return obj
