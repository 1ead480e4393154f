"""Buildings and props: the ranger station, doors and gates, cages, barriers, fences and walls,
the windmill, towers, the poachers' camp, the fortress, hazards, signs and markers.

Two kinds. Props that take the place of a scaled primitive (a door leaf, a barrier, a wall, a
tent) are designed at the size they are usually drawn and then fitted into the primitive's unit
volume (`kit.fitted`), so the object's own scale stretches them back and colliders stay as they
are. Free-standing props (the windmill, the watch tower, signs) are built in metres, standing on
y = 0, facing +z."""

import math

from kit import (Model, ball, box, cyl, extrude_z, fitted, merge, moved, quarter_turned, quat_axis_angle, rigid, slab,
                 spike, turned_z)

WOOD, DARK_WOOD, LIGHT_WOOD = "#9C7A4E", "#7A5A38", "#C2A16E"
STONE, DARK_STONE, PALE_STONE = "#8E8E86", "#6E6F6A", "#B4B2A6"
ORANGE, GOLD, DANGER, BLACK, EARTH = "#F28C28", "#F4C542", "#8A2E2A", "#2A2626", "#5A4634"
METAL, ROOF, LEAF = "#6E6F6A", "#7A3A2A", "#4E7F3A"


def _mats(m, **named):
    for name, colour in named.items():
        options = {}
        if isinstance(colour, tuple):
            colour, options = colour
        m.material(name, colour, **options)


GLOW = {"emissive": [0.35, 0.16, 0.0]}


# --- doors and gates --------------------------------------------------------------------------


def door_leaf():
    """A sliding door's leaf of planks in a dark frame, an orange pull: fitted to a unit box,
    drawn 1.5 x 3 x 0.3 by the levels."""
    m = Model("DoorLeaf")
    _mats(m, Planks=WOOD, Frame=DARK_WOOD, Accent=(ORANGE, GLOW), Metal=METAL)
    w, h, d = 1.5, 3.0, 0.3
    for k in range(5):
        x = -w / 2 + w / 10 + k * w / 5
        m.add("Planks", box((x, 0, 0), (w / 5 - 0.03, h - 0.2, d * 0.7)))
    for y in (-h / 2 + 0.08, h / 2 - 0.08, 0.0):
        m.add("Frame", box((0, y, 0), (w, 0.16, d)))
    for x in (-w / 2 + 0.06, w / 2 - 0.06):
        m.add("Frame", box((x, 0, 0), (0.12, h, d)))
    m.add("Frame", slab([[-w / 2 + 0.12, -h / 2 + 0.16, d * 0.38], [w / 2 - 0.12, -h / 2 + 0.16, d * 0.38],
                         [w / 2 - 0.12, -0.08, d * 0.38], [-w / 2 + 0.12, -h / 2 + 0.16, d * 0.38]], 0.06))
    for z in (1, -1):
        m.add("Accent", box((w / 2 - 0.25, 0.1, z * (d / 2 + 0.03)), (0.1, 0.5, 0.06)))
        for x in (-w / 2 + 0.2, w / 2 - 0.2):
            for y in (-h / 2 + 0.08, h / 2 - 0.08):
                m.add("Metal", cyl((x, y, z * d / 2), (x, y, z * (d / 2 + 0.03)), 0.04, sides=6))
    m.add("Metal", box((0, h / 2 + 0.0, 0), (w, 0.04, 0.08)))
    return fitted(m, (w, h, d))


def station_door_panel():
    """The station's sliding panel: painted steel in a frame, a window, the ranger's orange band:
    fitted to a unit box, drawn 1.5 x 3 x 0.2."""
    m = Model("StationDoorPanel")
    _mats(m, Panel="#C2A16E", Frame="#5E6B3A", Accent=(ORANGE, GLOW), Glass=("#9CC9EE", {"roughness": 0.15}),
          Metal=METAL)
    w, h, d = 1.5, 3.0, 0.2
    m.add("Panel", box((0, -0.35, 0), (w - 0.16, h - 0.9, d * 0.7)))
    m.add("Panel", box((0, h / 2 - 0.12, 0), (w - 0.16, 0.1, d * 0.7)))
    m.add("Glass", box((0, 0.95, 0), (w - 0.5, 0.7, d * 0.4)))
    for x in (-w / 2 + 0.14, w / 2 - 0.14):
        m.add("Panel", box((x, 0.95, 0), (0.12, 0.7, d * 0.7)))
    for y in (-h / 2 + 0.06, h / 2 - 0.06, 0.6, 1.3):
        m.add("Frame", box((0, y, 0), (w, 0.12, d)))
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        m.add("Frame", box((x, 0, 0), (0.1, h, d)))
    for z in (1, -1):
        m.add("Accent", box((0, 0.0, z * d * 0.36), (w - 0.2, 0.22, 0.04)))
        for k in range(4):
            m.add("Metal", box((0, -0.7 - k * 0.12, z * d * 0.36), (w - 0.4, 0.04, 0.03)))
    m.add("Metal", box((0, h / 2 + 0.0, 0), (w, 0.05, 0.06)))
    return fitted(m, (w, h, d))


def gate_leaf():
    """The valley gate's leaf: rough logs side by side, two rails and a brace, iron bands:
    fitted to a unit box, drawn 1.5 x 3 x 0.3."""
    m = Model("GateLeaf")
    _mats(m, Logs=WOOD, Rails=DARK_WOOD, Metal=METAL, Accent=(GOLD, GLOW))
    w, h, d = 1.5, 3.0, 0.3
    n = 6
    for k in range(n):
        x = -w / 2 + w / (2 * n) + k * w / n
        top = h / 2 - 0.05 - (0.12 if k % 2 else 0.0)
        m.add("Logs", cyl((x, -h / 2, 0), (x, top - 0.15, 0), w / (2 * n) * 0.95, sides=7, turn=k * 11))
        m.add("Logs", cyl((x, top - 0.15, 0), (x, top + 0.05, 0), w / (2 * n) * 0.95, w / (2 * n) * 0.3, sides=7, turn=k * 11))
    for y in (-0.8, 0.8):
        m.add("Rails", box((0, y, d * 0.33), (w, 0.2, 0.1)))
        m.add("Metal", box((0, y, -d * 0.4), (w, 0.12, 0.04)))
    length = math.hypot(w - 0.2, 1.6)
    brace = box((0, 0, 0), (0.16, length, 0.08))
    m.add("Rails", moved(turned_z(brace, math.degrees(math.atan2(w - 0.2, 1.6))), (0, 0, d * 0.36)))
    m.add("Accent", box((0, 0.0, d * 0.42), (0.24, 0.24, 0.04)))
    return fitted(m, (w, h, d))


def fortress_gate_leaf():
    """A fortress gate's leaf: heavy planks, iron studs and straps, a dark-red band:
    fitted to a unit box, drawn 1.5 x 3 x 0.3."""
    m = Model("FortressGateLeaf")
    _mats(m, Planks=DARK_WOOD, Metal="#4A4A48", Band=DANGER)
    w, h, d = 1.5, 3.0, 0.3
    for k in range(4):
        x = -w / 2 + w / 8 + k * w / 4
        m.add("Planks", box((x, 0, 0), (w / 4 - 0.02, h, d * 0.8)))
    for y in (-1.1, -0.1, 0.9):
        for z in (1, -1):
            m.add("Metal", box((0, y, z * d * 0.42), (w, 0.14, 0.04)))
            for k in range(5):
                x = -w / 2 + 0.15 + k * (w - 0.3) / 4
                m.add("Metal", ball((x, y, z * d * 0.46), (0.04, 0.04, 0.03), rings=2, segments=4))
    for z in (1, -1):
        m.add("Band", box((0, h / 2 - 0.25, z * d * 0.42), (w, 0.22, 0.03)))
    return fitted(m, (w, h, d))


# --- cages ------------------------------------------------------------------------------------


def cage():
    """A round cage of bars on a wooden base with a dome, an orange band and lock: fitted to the
    unit cylinder (0.5 m radius, from y -1 to 1), so the cages' scaled bars keep their place."""
    m = Model("Cage")
    _mats(m, Bars=("#B4B2A6", {"metallic": 0.6, "roughness": 0.4}), Base=DARK_WOOD, Accent=(ORANGE, GLOW),
          Metal=METAL)
    r, h = 1.0, 2.0
    m.add("Base", cyl((0, 0, 0), (0, 0.18, 0), r, sides=12))
    m.add("Metal", cyl((0, h - 0.05, 0), (0, h, 0), r * 0.98, sides=12, caps=False))
    m.add("Metal", cyl((0, h, 0), (0, h + 0.3, 0), r * 0.98, r * 0.25, sides=12))
    m.add("Metal", cyl((0, h + 0.3, 0), (0, h + 0.42, 0), 0.08, sides=6))
    bars = 16
    for k in range(bars):
        a = 2 * math.pi * k / bars
        x, z = r * 0.95 * math.cos(a), r * 0.95 * math.sin(a)
        m.add("Bars", cyl((x, 0.18, z), (x, h, z), 0.03, sides=4))
    for y in (0.25, 1.1):
        m.add("Accent" if y > 1 else "Metal", cyl((0, y, 0), (0, y + 0.1, 0), r * 0.98, sides=16, caps=False))
        m.add("Accent" if y > 1 else "Metal", cyl((0, y + 0.1, 0), (0, y, 0), r * 0.93, sides=16, caps=False))
    m.add("Accent", box((0, 0.9, r * 0.92), (0.22, 0.26, 0.1)))
    m.add("Metal", cyl((-0.06, 1.03, r * 0.9), (0.06, 1.03, r * 0.9), 0.07, sides=6))
    return fitted(m, (2 * r, h + 0.42, 2 * r), (1, 2, 1), (0, (h + 0.42) / 2, 0))


# --- barriers, fences, walls ------------------------------------------------------------------


def road_barrier():
    """A road barrier of concrete under red and white bands. The one prefab is stretched along x
    (3 m) and along z (36 m), so it is built of full-footprint layers only: nothing stands out or
    in that a stretch would drag out. Fitted to a unit box, drawn 3 x 1.5 x 0.5."""
    m = Model("RoadBarrier")
    _mats(m, Concrete=PALE_STONE, Red=("#D9432F", {"emissive": [0.15, 0.02, 0.0]}), White="#F4F1E8",
          Foot=DARK_STONE)
    w, h, d = 3.0, 1.5, 0.5
    layers = [(0.0, 0.12, "Foot"), (0.12, 0.75, "Concrete"), (0.75, 1.0, "Red"), (1.0, 1.2, "White"),
              (1.2, 1.42, "Red"), (1.42, 1.5, "Concrete")]
    for y0, y1, mat in layers:
        m.add(mat, box((0, (y0 + y1) / 2, 0), (w, y1 - y0, d)))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def chicane_barrier():
    """A black-and-yellow board on two posts with reflectors: fitted to a unit box, drawn
    4 x 1.5 x 0.6."""
    m = Model("ChicaneBarrier")
    _mats(m, Yellow=(GOLD, {"emissive": [0.12, 0.09, 0.0]}), Black=BLACK, Posts=METAL,
          Lights=("#D9432F", {"emissive": [0.8, 0.1, 0.05]}))
    w, h, d = 4.0, 1.5, 0.6
    for x in (-w / 2 + 0.3, w / 2 - 0.3):
        m.add("Posts", box((x, h / 2, 0), (0.14, h, 0.14)))
        m.add("Black", box((x, 0.06, 0), (0.6, 0.12, d)))
        m.add("Lights", cyl((x, h, 0), (x, h + 0.0, 0), 0.1, sides=8) if False else box((x, h - 0.05, 0), (0.16, 0.1, 0.16)))
    m.add("Black", box((0, 0.95, 0), (w, 0.7, 0.12)))
    stripes = 8
    for s in (1, -1):
        for k in range(stripes):
            x0 = -w / 2 + k * w / stripes
            x1 = x0 + w / stripes / 2
            q = [[x0, 0.65, 0], [x1, 0.65, 0], [x1 + 0.3, 1.25, 0], [x0 + 0.3, 1.25, 0]]
            q = [[min(max(p[0], -w / 2), w / 2), p[1], s * 0.07] for p in q]
            m.add("Yellow", slab(q, 0.02))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def fence(along_z=False):
    """A split-rail fence: posts every 2 m, two rails: fitted to a unit box, drawn 14 x 1 x 0.2
    (along x; `along_z`: 0.2 x 1 x 14)."""
    m = Model("Fence")
    _mats(m, Posts=DARK_WOOD, Rails=WOOD)
    w, h, d = 14.0, 1.0, 0.2
    for k in range(8):
        x = -w / 2 + k * w / 7
        m.add("Posts", cyl((x, 0, 0), (x, h, 0), 0.09, sides=6, turn=k * 13))
    for y in (0.4, 0.8):
        m.add("Rails", box((0, y, 0), (w, 0.1, 0.08)))
    return _run(m, (w, h, d), along_z)


def _run(m, size, along_z):
    """Fits a run built along x, turned to run along z when asked."""
    w, h, d = size
    if along_z:
        return fitted(quarter_turned(m), (d, h, w), centre=(0, h / 2, 0))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def electric_fence(along_z=False):
    """The poachers' electric fence: black-and-yellow posts, insulators and taut wires with a
    warning plate: fitted to a unit box, drawn 6 x 1 x 0.3 (along x; `along_z`: 0.3 x 1 x 6). Its
    object stands with its middle 1 m up, so the posts reach from 0.5 m below to 0.5 m above it."""
    m = Model("ElectricFence")
    _mats(m, Posts=BLACK, Yellow=(GOLD, {"emissive": [0.12, 0.09, 0.0]}), Wire=("#B4B2A6", {"metallic": 0.7}),
          Plate=(DANGER, {"emissive": [0.2, 0.03, 0.0]}))
    w, h, d = 6.0, 1.0, 0.3
    for k in range(4):
        x = -w / 2 + 0.1 + k * (w - 0.2) / 3
        m.add("Posts", box((x, h / 2, 0), (0.1, h, 0.1)))
        for y in (0.6, 0.9):
            m.add("Yellow", box((x, y, 0), (0.12, 0.1, 0.12)))
    for y in (0.25, 0.5, 0.75):
        m.add("Wire", box((0, y, 0.06), (w, 0.02, 0.02)))
    m.add("Plate", box((0, 0.55, 0.08), (0.4, 0.3, 0.02)))
    m.add("Yellow", box((0, 0.55, 0.095), (0.06, 0.18, 0.01)))
    return _run(m, (w, h, d), along_z)


def palisade(along_z=False):
    """The poachers' camp wall: sharpened logs on two rails behind: fitted to a unit box, drawn
    14 x 3 x 0.6 (along x; `along_z`: 0.6 x 3 x 14)."""
    m = Model("Palisade")
    _mats(m, Logs=DARK_WOOD, Tips=LIGHT_WOOD, Rails="#5A4634")
    w, h, d = 14.0, 3.0, 0.6
    n = 40
    for k in range(n):
        x = -w / 2 + w / (2 * n) + k * w / n
        top = h - 0.35 - (0.15 if k % 3 == 1 else 0.0)
        rad = w / (2 * n) * 0.98
        m.add("Logs", cyl((x, 0, 0), (x, top, 0), rad, sides=5, turn=k * 17))
        m.add("Tips", cyl((x, top, 0), (x, top + 0.35, 0), rad, 0.0, sides=5, turn=k * 17))
    for y in (0.7, 2.0):
        m.add("Rails", box((0, y, -0.22), (w, 0.16, 0.12)))
    return _run(m, (w, h, d), along_z)


def stone_wall(along_z=False):
    """A fortress wall: courses of stone, a darker plinth, a walkway and merlons along the top:
    fitted to a unit box, drawn 13 x 4 x 1 (along x; `along_z`: 1 x 4 x 13)."""
    m = Model("StoneWall")
    _mats(m, Stone=STONE, Dark=DARK_STONE, Pale=PALE_STONE)
    w, h, d = 13.0, 4.0, 1.0
    m.add("Dark", box((0, 0.3, 0), (w, 0.6, d)))
    m.add("Stone", box((0, 1.85, 0), (w - 0.02, 2.5, d * 0.9)))
    for y in (1.0, 1.7, 2.4):  # course lines standing a little proud
        for s in (1, -1):
            m.add("Pale", box((0, y, s * d * 0.46), (w - 0.04, 0.06, 0.03)))
    m.add("Pale", box((0, 3.2, 0), (w, 0.2, d)))
    merlons = 9
    for k in range(merlons):
        x = -w / 2 + w / (2 * merlons) + k * w / merlons
        m.add("Stone", box((x, 3.6, d * 0.3), (w / merlons * 0.55, 0.6, d * 0.4)))
        m.add("Stone", box((x, 3.6, -d * 0.3), (w / merlons * 0.55, 0.6, d * 0.4)))
    return _run(m, (w, h, d), along_z)


def fortress_tower():
    """A square fortress tower with a battered foot, slit windows, a corbelled top and merlons,
    an orange banner: fitted to a unit box, drawn 3 x 8 x 3."""
    m = Model("FortressTower")
    _mats(m, Stone=STONE, Dark=DARK_STONE, Pale=PALE_STONE, Banner=(ORANGE, GLOW), Slits=BLACK)
    w, h = 3.0, 8.0
    m.add("Dark", box((0, 0.6, 0), (w, 1.2, w), taper=0.93))
    m.add("Stone", box((0, 4.0, 0), (w * 0.92, 5.6, w * 0.92)))
    m.add("Pale", box((0, 7.0, 0), (w, 0.45, w), taper=1.0))
    for k in range(4):
        for s in (-1, 1):
            off = s * (w / 2 - 0.3)
            m.add("Stone", box(moved_point((off, 7.55, w / 2 - 0.2), k), (0.55, 0.65, 0.4)))
        for y in (3.0, 5.2):
            m.add("Slits", box(moved_point((0, y, w * 0.46 + 0.01), k), (0.16, 0.8, 0.04)))
    m.add("Banner", slab([[-0.35, 6.6, w * 0.47], [0.35, 6.6, w * 0.47], [0.35, 4.6, w * 0.47], [-0.35, 4.9, w * 0.47]], 0.03))
    return fitted(m, (w, h, w), centre=(0, h / 2, 0))


def moved_point(p, quarter):
    """p turned by `quarter` quarter turns about +y."""
    x, y, z = p
    for _ in range(quarter):
        x, z = z, -x
    return (x, y, z)


# --- the ranger station and other buildings --------------------------------------------------


def ranger_station():
    """The ranger station in its level's frame: log walls round a 10 x 8 m room whose front (at
    z = 18) has a 3 m doorway, a pitched roof, a porch and the station's orange sign. In metres;
    its object stands where the station's walls are placed from (the level's origin)."""
    m = Model("RangerStation")
    _mats(m, Logs=WOOD, Ends=LIGHT_WOOD, Roof=("#5E6B3A", {"roughness": 0.9}), Trim=DARK_WOOD,
          Stone=DARK_STONE, Sign=(ORANGE, GLOW), Glass=("#9CC9EE", {"roughness": 0.15}), Letters="#F4F1E8")
    x0, x1, z0, z1 = -5.0, 5.0, 18.0, 26.0  # the wall colliders' middle lines
    m.add("Stone", box((0, 0.05, 22), (10.6, 0.1, 8.6)))
    rows = 7
    for k in range(rows):  # logs: the front either side of the door, the back and the sides
        y = 0.1 + 0.5 * k + 0.25
        r = 0.24
        m.add("Logs", cyl((x0, y, z0), (-1.5, y, z0), r, sides=6))
        m.add("Logs", cyl((1.5, y, z0), (x1, y, z0), r, sides=6))
        m.add("Logs", cyl((x0 - 0.2, y, z1), (x1 + 0.2, y, z1), r, sides=6))
        for x in (x0, x1):
            m.add("Logs", cyl((x, y + 0.1, z0 - 0.2), (x, y + 0.1, z1), r, sides=6))
    m.add("Logs", cyl((-1.5, 3.25, z0), (1.5, 3.25, z0), 0.26, sides=6))  # the lintel
    for x in (-1.6, 1.6):
        m.add("Trim", box((x, 1.6, z0 - 0.1), (0.2, 3.2, 0.3)))
    for x in (-3.4, 3.4):  # windows
        m.add("Glass", box((x, 1.9, z0 - 0.22), (1.1, 0.9, 0.06)))
        m.add("Trim", box((x, 1.9, z0 - 0.25), (1.3, 0.12, 0.08)))
        m.add("Trim", box((x, 1.9, z0 - 0.25), (0.1, 1.0, 0.08)))
    # the gables and the roof
    for z in (z0 - 0.1, z1 + 0.1):
        m.add("Ends", extrude_z([(x0, 3.8), (x1, 3.8), (0, 6.0)], z - 0.1, z + 0.1))
    ridge = 6.15
    for s in (1, -1):
        m.add("Roof", slab([[s * 6.0, 3.55, z0 - 2.2], [0, ridge, z0 - 2.2], [0, ridge, z1 + 0.6], [s * 6.0, 3.55, z1 + 0.6]], 0.18))
    m.add("Trim", cyl((0, ridge + 0.05, z0 - 2.3), (0, ridge + 0.05, z1 + 0.7), 0.14, sides=6))
    # the porch: floor boards and posts in front of the door
    m.add("Trim", box((0, 0.12, z0 - 1.1), (8.0, 0.16, 2.0)))
    for x in (-3.8, 3.8):
        m.add("Logs", cyl((x, 0.2, z0 - 1.9), (x, 3.6, z0 - 1.9), 0.14, sides=6))
    # the sign over the door
    m.add("Sign", box((0, 4.3, z0 - 0.3), (3.2, 0.7, 0.1)))
    m.add("Letters", box((0, 4.3, z0 - 0.36), (2.4, 0.12, 0.02)))
    m.add("Letters", box((0, 4.48, z0 - 0.36), (1.6, 0.08, 0.02)))
    m.add("Stone", box((3.6, 5.0, 24.5), (0.8, 2.8, 0.8)))  # the chimney
    return m


def windmill():
    """A farm windmill in metres: a lattice tower of 6 m, a tail vane and a rotor of twelve blades
    skinned to the joint `Rotor`, which the looping clip `Spin` turns once every two seconds (`Idle`
    holds it)."""
    m = Model("Windmill")
    _mats(m, Frame=METAL, Blades=("#F4F1E8", {"roughness": 0.6}), Tips=(DANGER, {}), Vane=ORANGE, Base=STONE,
          Tank=WOOD)
    m.joint("Mast", (0, 0, 0))
    hub = (0, 6.6, 0.45)
    rotor = m.joint("Rotor", hub, 0)
    body = lambda mat, p: m.add(mat, rigid(p, 0))  # noqa: E731
    spread, top = 0.8, 0.2
    corners = [(1, 1), (1, -1), (-1, -1), (-1, 1)]
    for sx, sz in corners:
        body("Frame", cyl((sx * spread, 0, sz * spread), (sx * top, 6.2, sz * top), 0.06, sides=4))
        body("Base", box((sx * spread, 0.15, sz * spread), (0.4, 0.3, 0.4)))
    for y in (1.5, 3.0, 4.5):
        t = spread + (top - spread) * y / 6.2
        for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
            body("Frame", cyl((ax * t, y, az * t), (bx * t, y, bz * t), 0.035, sides=4))
    body("Frame", box((0, 6.35, 0), (0.5, 0.3, 0.6)))
    body("Frame", cyl((0, 6.6, -0.2), (0, 6.6, 0.45), 0.12, sides=8))
    body("Frame", cyl((0, 6.6, -0.2), (0, 6.6, -1.8), 0.04, sides=4))
    body("Vane", slab([[0, 6.2, -1.5], [0, 7.0, -1.5], [0, 7.2, -2.6], [0, 6.1, -2.6]], 0.04))
    body("Tank", cyl((1.6, 0, 1.6), (1.6, 0.9, 1.6), 0.7, sides=10))
    blades = 12
    for k in range(blades):
        a = 360.0 * k / blades
        blade = slab([[0.25, -0.05, 0], [1.3, -0.14, 0], [1.3, 0.14, 0], [0.25, 0.05, 0]], 0.03)
        tip = slab([[1.3, -0.14, 0], [1.5, -0.16, 0], [1.5, 0.16, 0], [1.3, 0.14, 0]], 0.03)
        for part, mat in ((blade, "Blades"), (tip, "Tips")):
            m.add(mat, rigid(moved(turned_z(part, a), hub), rotor))
    m.add("Frame", rigid(cyl((hub[0], hub[1], hub[2]), (hub[0], hub[1], hub[2] + 0.2), 0.22, sides=8), rotor))
    m.add("Frame", rigid(cyl((hub[0], hub[1], hub[2]), (hub[0], hub[1], hub[2] + 0.05), 1.4, sides=12, caps=False), rotor))
    times = [0.0, 0.5, 1.0, 1.5, 2.0]
    spin = [(rotor, "rotation", times, [quat_axis_angle((0, 0, 1), -90.0 * k) for k in range(5)], "LINEAR")]
    rest = [(rotor, "rotation", [0.0, 1.0], [[0, 0, 0, 1], [0, 0, 0, 1]], "LINEAR")]
    m.clips = [("Spin", spin, True), ("Idle", rest, True)]
    return m


def watch_tower():
    """A wooden watch tower in metres: four leaning legs with braces, a platform at 4 m with a
    rail, a thatched roof, a ladder."""
    m = Model("WatchTower")
    _mats(m, Legs=DARK_WOOD, Planks=WOOD, Roof=("#C2A16E", {"roughness": 1.0}), Rope=LIGHT_WOOD)
    corners = [(1, 1), (1, -1), (-1, -1), (-1, 1)]
    for sx, sz in corners:
        m.add("Legs", cyl((sx * 1.5, 0, sz * 1.5), (sx * 1.1, 6.2, sz * 1.1), 0.12, sides=6))
    for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
        m.add("Legs", cyl((ax * 1.45, 0.6, az * 1.45), (bx * 1.25, 3.6, bz * 1.25), 0.06, sides=4))
        m.add("Legs", cyl((ax * 1.2, 5.0, az * 1.2), (bx * 1.2, 5.0, bz * 1.2), 0.05, sides=4))
    m.add("Planks", box((0, 4.0, 0), (2.9, 0.16, 2.9)))
    for q in range(4):
        for k in range(5):
            m.add("Planks", box(moved_point((-1.1 + k * 0.55, 4.5, 1.32), q), (0.4, 0.8, 0.06)))
    m.add("Roof", cyl((0, 6.1, 0), (0, 7.6, 0), 2.1, 0.0, sides=4, turn=45))
    for k in range(8):
        y = 0.4 + k * 0.48
        m.add("Rope", box((0, y, 1.75), (0.6, 0.06, 0.06)))
    for x in (-0.3, 0.3):
        m.add("Legs", cyl((x, 0, 1.9), (x, 4.1, 1.45), 0.04, sides=4))
    return m


def tent():
    """A poachers' ridge tent of dirty canvas with its flaps open on a dark inside, guy ropes and
    pegs: fitted to a unit box, drawn 4 x 2 x 3 (ridge along z)."""
    m = Model("Tent")
    _mats(m, Canvas=("#7C6A4E", {"roughness": 1.0}), Patch=EARTH, Inside=BLACK, Poles=DARK_WOOD, Rope="#C2A16E")
    w, h, d = 4.0, 2.0, 3.0
    for s in (1, -1):
        m.add("Canvas", slab([[s * w / 2, 0.0, -d / 2], [0, h - 0.05, -d / 2], [0, h - 0.05, d / 2], [s * w / 2, 0.0, d / 2]], 0.05))
        m.add("Patch", slab([[s * w * 0.3, 0.6, -0.2], [s * w * 0.2, 1.0, -0.2], [s * w * 0.2, 1.0, 0.5], [s * w * 0.3, 0.6, 0.5]], 0.07))
    m.add("Canvas", extrude_z([(-w / 2, 0.0), (w / 2, 0.0), (0, h - 0.05)], -d / 2 - 0.03, -d / 2 + 0.03))
    m.add("Inside", extrude_z([(-w * 0.22, 0.0), (w * 0.22, 0.0), (0, h * 0.7)], d / 2 - 0.04, d / 2 + 0.0))
    for s in (1, -1):
        m.add("Canvas", slab([[s * w * 0.24, 0.0, d / 2 + 0.02], [s * w / 2, 0.0, d / 2 + 0.02], [0, h - 0.05, d / 2 + 0.02], [s * 0.05, h * 0.72, d / 2 + 0.02]], 0.04))
    for z in (-d / 2, d / 2):
        m.add("Poles", cyl((0, 0, z), (0, h, z), 0.05, sides=5))
    m.add("Poles", cyl((0, h, -d / 2 - 0.05), (0, h, d / 2 + 0.05), 0.05, sides=5))
    for z in (-d / 2 + 0.3, d / 2 - 0.3):
        for s in (1, -1):
            m.add("Rope", cyl((s * w / 2 - s * 0.1, 0.08, z), (s * w / 2, 0.0, z), 0.03, sides=4))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def campfire():
    """A ring of stones round crossed logs and a glowing fire: fitted to the unit cylinder, drawn
    1 m across and 0.8 m high."""
    m = Model("Campfire")
    _mats(m, Stones=DARK_STONE, Logs=DARK_WOOD, Embers=("#D9432F", {"emissive": [1.0, 0.3, 0.05]}),
          Flame=("#F4C542", {"emissive": [1.0, 0.75, 0.2]}))
    d, h = 1.0, 0.8
    for k in range(9):
        a = 2 * math.pi * k / 9
        m.add("Stones", ball((0.42 * math.cos(a), 0.06, 0.42 * math.sin(a)), (0.09, 0.07, 0.08), rings=3, segments=5))
    for k in range(4):
        a = math.pi * k / 4
        c, s = math.cos(a) * 0.32, math.sin(a) * 0.32
        m.add("Logs", cyl((c, 0.05, s), (-c * 0.2, 0.28, -s * 0.2), 0.05, sides=5))
    m.add("Embers", cyl((0, 0.0, 0), (0, 0.08, 0), 0.25, sides=8))
    for k, (x, z, fh) in enumerate(((0, 0, 0.75), (0.1, 0.06, 0.5), (-0.09, -0.05, 0.55), (0.02, -0.1, 0.45))):
        m.add("Flame" if k == 0 else "Embers", cyl((x, 0.05, z), (x, fh, z), 0.13 if k == 0 else 0.08, 0.0, sides=5, turn=k * 30))
    return fitted(m, (d, h, d), (1, 2, 1), (0, h / 2, 0))


def crate():
    """A poacher's supply crate: planks in a dark frame, a stencilled red band: fitted to a unit
    box."""
    m = Model("Crate")
    _mats(m, Planks=WOOD, Frame=DARK_WOOD, Band=DANGER)
    s = 1.0
    m.add("Planks", box((0, 0, 0), (s - 0.04, s - 0.04, s - 0.04)))
    for a in range(3):
        for u in (-1, 1):
            for v in (-1, 1):
                c = [0.0, 0.0, 0.0]
                size = [0.08, 0.08, 0.08]
                axes = [i for i in range(3) if i != a]
                c[axes[0]], c[axes[1]] = u * (s / 2 - 0.04), v * (s / 2 - 0.04)
                size[a] = s
                m.add("Frame", box(tuple(c), tuple(size)))
    for z in (1, -1):
        m.add("Band", box((0, 0.05, z * (s / 2 - 0.01)), (s * 0.6, 0.14, 0.02)))
    return m


# --- hazards ----------------------------------------------------------------------------------


def spike_pit():
    """A pit of sharpened stakes behind a black-and-yellow rim: fitted to a unit box, drawn
    4 x 0.4 x 3 (the spikes' object is squashed to 0.4 m)."""
    m = Model("SpikePit")
    _mats(m, Pit=("#3A2A22", {"roughness": 1.0}), Spikes=("#C2A16E", {}), Tips=(DANGER, {}),
          Yellow=(GOLD, {"emissive": [0.1, 0.08, 0.0]}), Black=BLACK)
    w, h, d = 4.0, 0.4, 3.0
    m.add("Pit", box((0, 0.03, 0), (w - 0.2, 0.06, d - 0.2)))
    for k in range(12):  # the rim in black-and-yellow blocks
        mat = "Yellow" if k % 2 == 0 else "Black"
        x = -w / 2 + w / 24 + k * w / 12
        for z in (-d / 2 + 0.06, d / 2 - 0.06):
            m.add(mat, box((x, 0.06, z), (w / 12, 0.12, 0.12)))
    for k in range(9):
        mat = "Black" if k % 2 == 0 else "Yellow"
        z = -d / 2 + d / 18 + k * d / 9
        for x in (-w / 2 + 0.06, w / 2 - 0.06):
            m.add(mat, box((x, 0.06, z), (0.12, 0.12, d / 9)))
    seed = 7
    for i in range(7):
        for j in range(5):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            jx, jz = ((seed >> 8) % 100 - 50) / 400.0, ((seed >> 16) % 100 - 50) / 400.0
            x, z = -w / 2 + 0.45 + i * (w - 0.9) / 6 + jx, -d / 2 + 0.4 + j * (d - 0.8) / 4 + jz
            m.add("Spikes", cyl((x, 0.0, z), (x + jx * 0.2, h * 0.7, z + jz * 0.2), 0.07, 0.035, sides=4))
            m.add("Tips", spike((x + jx * 0.2, h * 0.7, z + jz * 0.2), h * 0.3, 0.035, lean=(jx * 0.1, jz * 0.1)))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def thorns():
    """A low tangle of thorny stems, dark red at the points, over a dead-brown mat: fitted to a
    unit box (the thorn patches' ground cover)."""
    m = Model("Thorns")
    _mats(m, Mat=("#5A4634", {"roughness": 1.0}), Stems=("#4A3A22", {}), Thorns=(DANGER, {}), Leaves="#4E5F2A")
    w, h, d = 2.0, 0.8, 2.0
    m.add("Mat", box((0, 0.08, 0), (w - 0.1, 0.16, d - 0.1), taper=0.85))
    seed = 11
    for k in range(22):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        a = (seed % 628) / 100.0
        r = ((seed >> 10) % 80) / 100.0
        x, z = math.cos(a) * r * w / 2.2, math.sin(a) * r * d / 2.2
        tip = (x + math.cos(a + 1.3) * 0.35, 0.25 + ((seed >> 20) % 42) / 100.0, z + math.sin(a + 1.3) * 0.35)
        tip = (max(-w / 2, min(w / 2, tip[0])), tip[1], max(-d / 2, min(d / 2, tip[2])))
        m.add("Stems", cyl((x, 0.1, z), tip, 0.04, 0.015, sides=4))
        m.add("Thorns", spike(tip, 0.12, 0.03, sides=3, lean=(0.04, 0.02)))
        if k % 3 == 0:
            m.add("Leaves", ball(((x + tip[0]) / 2, (0.1 + tip[1]) / 2, (z + tip[2]) / 2), (0.12, 0.08, 0.12), rings=2, segments=4))
    return fitted(m, (w, h, d), centre=(0, h / 2, 0))


def thorn_bush():
    """A thorn bush: a dark clump with thorns standing out all round: fitted to the unit sphere."""
    m = Model("ThornBush")
    _mats(m, Leaves=("#3F5A28", {"roughness": 1.0}), Shade=("#2F4520", {}), Thorns=(DANGER, {}))
    m.add("Leaves", ball((0, 0.05, 0), (0.42, 0.36, 0.42), rings=4, segments=7))
    m.add("Shade", ball((0.15, -0.12, 0.1), (0.3, 0.3, 0.3), rings=3, segments=6))
    m.add("Shade", ball((-0.18, -0.1, -0.12), (0.28, 0.3, 0.28), rings=3, segments=6))
    for i in range(5):
        lat = -0.6 + i * 0.45
        for j in range(7):
            lon = 2 * math.pi * (j + 0.5 * i) / 7
            n = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
            base = tuple(n[k] * 0.36 for k in range(3))
            tip = tuple(n[k] * 0.5 for k in range(3))
            m.add("Thorns", cyl(base, tip, 0.03, 0.0, sides=3))
    return m


def warning_post():
    """A warning post: a black pole with dark-red and yellow bands and a skull-white cap: fitted
    to the unit cylinder, drawn 0.2 m across and 2.4 m high."""
    m = Model("WarningPost")
    _mats(m, Pole=BLACK, Red=(DANGER, {"emissive": [0.15, 0.02, 0.0]}), Yellow=(GOLD, {"emissive": [0.1, 0.08, 0.0]}),
          Cap="#E8E2CF")
    d, h = 0.2, 2.4
    m.add("Pole", cyl((0, 0, 0), (0, h - 0.2, 0), d / 2, sides=8))
    for k in range(5):
        y = h - 1.2 + k * 0.2
        m.add("Red" if k % 2 == 0 else "Yellow", cyl((0, y, 0), (0, y + 0.2, 0), d / 2 + 0.01, sides=8, caps=False))
    m.add("Cap", ball((0, h - 0.1, 0), (d * 0.6, 0.12, d * 0.6), rings=3, segments=6))
    return fitted(m, (d, h, d), (1, 2, 1), (0, h / 2, 0))


def danger_sign():
    """A hazard sign in metres: a yellow triangle edged in black with a dark-red mark, on a post."""
    m = Model("DangerSign")
    _mats(m, Post=DARK_WOOD, Yellow=(GOLD, {"emissive": [0.1, 0.08, 0.0]}), Black=BLACK, Mark=DANGER)
    m.add("Post", cyl((0, 0, 0), (0, 1.6, 0), 0.05, sides=6))
    m.add("Black", extrude_z([(-0.5, 1.3), (0.5, 1.3), (0, 2.15)], 0.04, 0.08))
    m.add("Yellow", extrude_z([(-0.4, 1.36), (0.4, 1.36), (0, 2.05)], 0.08, 0.1))
    m.add("Mark", box((0, 1.72, 0.105), (0.08, 0.28, 0.02)))
    m.add("Mark", box((0, 1.5, 0.105), (0.08, 0.08, 0.02)))
    return m


# --- signs and markers ------------------------------------------------------------------------


def sign_post():
    """A trail sign in metres: a post with two arrow boards, the upper one in the ranger's orange."""
    m = Model("SignPost")
    _mats(m, Post=DARK_WOOD, Board=LIGHT_WOOD, Accent=(ORANGE, GLOW), Letters=BLACK)
    m.add("Post", cyl((0, 0, 0), (0, 2.3, 0), 0.07, sides=6))
    m.add("Post", cyl((0, 2.3, 0), (0, 2.42, 0), 0.07, 0.0, sides=6))
    for y, mat, side in ((1.95, "Accent", 1), (1.55, "Board", -1)):
        m.add(mat, extrude_z([(0, y - 0.14), (side * 0.85, y - 0.14), (side * 1.0, y), (side * 0.85, y + 0.14), (0, y + 0.14)][::side], 0.07, 0.13))
        m.add("Letters", box((side * 0.45, y, 0.135), (0.55, 0.05, 0.01)))
    return m


def parking_mark():
    """The parking bay's mark: a gold frame and an orange P painted flat: fitted to a unit box,
    drawn 4 x 0.02 x 4."""
    m = Model("ParkingMark")
    _mats(m, Frame=(GOLD, {"emissive": [0.3, 0.24, 0.05]}), Letter=(ORANGE, {"emissive": [0.35, 0.16, 0.0]}),
          Ground=("#7A5A38", {"roughness": 1.0}))
    w, h = 4.0, 0.02
    m.add("Ground", box((0, h * 0.25, 0), (w - 0.4, h * 0.5, w - 0.4)))
    for s in (1, -1):
        m.add("Frame", box((s * (w / 2 - 0.1), h / 2, 0), (0.2, h, w)))
        m.add("Frame", box((0, h / 2, s * (w / 2 - 0.1)), (w - 0.4, h, 0.2)))
    # the P reads the right way round driving in along +z: a model's +x is its left
    y = h * 0.75
    m.add("Letter", box((0.45, y, 0), (0.3, h * 0.5, 2.0)))
    m.add("Letter", box((-0.05, y, 0.85), (0.8, h * 0.5, 0.3)))
    m.add("Letter", box((-0.05, y, 0.05), (0.8, h * 0.5, 0.3)))
    m.add("Letter", box((-0.55, y, 0.45), (0.3, h * 0.5, 1.1)))
    return fitted(m, (w, h, w), centre=(0, h / 2, 0))


def objective_marker():
    """An objective's floating marker: a gold arrow pointing down inside an orange ring, drawn
    bright so it reads across a level: fitted to a unit box (its object bobs and turns it)."""
    m = Model("ObjectiveMarker")
    _mats(m, Arrow=(GOLD, {"emissive": [0.6, 0.45, 0.1]}), Ring=(ORANGE, {"emissive": [0.6, 0.28, 0.0]}))
    m.add("Arrow", cyl((0, 0.15, 0), (0, -0.45, 0), 0.32, 0.0, sides=4))
    m.add("Arrow", cyl((0, 0.45, 0), (0, 0.15, 0), 0.13, sides=4))
    ring = []
    for k in range(12):
        a0, a1 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12
        ring.append(cyl((0.45 * math.cos(a0), 0.3, 0.45 * math.sin(a0)), (0.45 * math.cos(a1), 0.3, 0.45 * math.sin(a1)), 0.04, sides=4))
    m.add("Ring", merge(ring))
    return m


def turntable_plate():
    """The showrooms' turntable: a round dark plinth 7 m across and 0.15 m high with an orange rim
    and spokes of light marks, so its turning shows."""
    m = Model("TurntablePlate")
    _mats(m, Plate=("#34443A", {"roughness": 0.5}), Rim=(ORANGE, GLOW), Marks=("#F4F1E8", {"emissive": [0.2, 0.2, 0.18]}))
    m.add("Plate", cyl((0, 0, 0), (0, 0.15, 0), 3.5, 3.4, sides=32))
    m.add("Rim", cyl((0, 0.0, 0), (0, 0.1, 0), 3.56, sides=32, caps=False))
    for k in range(12):
        a = 360.0 * k / 12
        m.add("Marks", moved(box((0, 0.152, 2.9), (0.08, 0.004, 0.6)), yaw=a))
    return m


PROPS = [
    ("ranger_station.glb", ranger_station), ("station_door_panel.glb", station_door_panel),
    ("door_leaf.glb", door_leaf), ("gate_leaf.glb", gate_leaf), ("fortress_gate_leaf.glb", fortress_gate_leaf),
    ("cage.glb", cage), ("road_barrier.glb", road_barrier), ("chicane_barrier.glb", chicane_barrier),
    ("fence.glb", fence), ("fence_z.glb", lambda: fence(True)), ("palisade.glb", palisade),
    ("palisade_z.glb", lambda: palisade(True)), ("stone_wall.glb", stone_wall),
    ("stone_wall_z.glb", lambda: stone_wall(True)), ("electric_fence.glb", electric_fence),
    ("electric_fence_z.glb", lambda: electric_fence(True)),
    ("fortress_tower.glb", fortress_tower), ("windmill.glb", windmill), ("watch_tower.glb", watch_tower),
    ("tent.glb", tent), ("campfire.glb", campfire), ("crate.glb", crate), ("spike_pit.glb", spike_pit),
    ("thorns.glb", thorns), ("thorn_bush.glb", thorn_bush), ("warning_post.glb", warning_post),
    ("danger_sign.glb", danger_sign), ("sign_post.glb", sign_post), ("parking_mark.glb", parking_mark),
    ("objective_marker.glb", objective_marker), ("turntable_plate.glb", turntable_plate),
]


def models():
    for file_name, make in PROPS:
        m = make()
        yield file_name, m, getattr(m, "clips", ())
