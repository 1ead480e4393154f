"""The animals: one quadruped rig (same joints, each animal's own proportions) for the wolf, deer,
calf, goat and dog, and a bird rig for the eagle. Facing +z, standing on y = 0; left is +x."""

import math

from rig import Rig, cycle, keyed, shapes  # first: rig puts tools/art on the path
from camouflage import camouflage  # noqa: E402
from gaits import calibrate, settle  # noqa: E402
from glb_writer import srgb  # noqa: E402

# --- the quadruped --------------------------------------------------------------------------------

SPECIES = {
    # shoulder: height at the withers; half: half the distance hips to shoulders; torso: radii (x, y);
    # neck: (length, degrees above level); head: skull radius; snout: length; leg: thigh radius.
    "wolf": dict(shoulder=0.8, half=0.42, torso=(0.17, 0.23), neck=(0.22, 28), head=0.12, snout=0.19, leg=0.066,
                 ears="pointed", tail=("bushy", 0.45, -55), fur="#7E7A74", belly="#B4B2A6", dark="#2A2626",
                 walk=1.5, trot=3.0, run=5.0),
    "deer": dict(shoulder=1.2, half=0.44, torso=(0.19, 0.25), neck=(0.4, 58), head=0.1, snout=0.17, leg=0.052,
                 ears="wide", tail=("short", 0.12, 30), antlers=True, fur="#9C6A3E", belly="#E8DCC4", dark="#2A2626",
                 walk=1.2, trot=3.0, run=6.0),
    "calf": dict(shoulder=0.9, half=0.38, torso=(0.2, 0.24), neck=(0.2, 25), head=0.12, snout=0.14, leg=0.072,
                 ears="side", tail=("tuft", 0.4, -75), horns="nubs", fur="#EDE6D8", belly="#EDE6D8", dark="#3A2E28",
                 patches="#7A5A38", walk=1.2, trot=3.0, run=6.0),
    "goat": dict(shoulder=0.7, half=0.32, torso=(0.15, 0.18), neck=(0.24, 48), head=0.09, snout=0.14, leg=0.05,
                 ears="side", tail=("short", 0.1, 50), horns="curved", beard=True, fur="#D8D2C4", belly="#B4B2A6",
                 dark="#4A4440", walk=1.0, trot=2.5, run=5.0),
    "dog": dict(shoulder=0.6, half=0.3, torso=(0.12, 0.15), neck=(0.18, 42), head=0.1, snout=0.12, leg=0.05,
                ears="floppy", tail=("up", 0.3, 40), collar=True, fur="#9C7A4E", belly="#C2A16E", dark="#2A2626",
                walk=1.2, trot=3.0, run=5.0),
}

# Which clips each animal has (the prefabs' clip players name them).
CLIPS = {
    "wolf": ["Idle", "Walk", "Trot", "Run", "Attack", "Hit", "Die"],
    "deer": ["Idle", "Walk", "Graze", "Run", "Flee", "Die"],
    "calf": ["Idle", "Walk", "Graze", "Run", "Flee", "Defend", "Attack", "Die"],
    "goat": ["Idle", "Walk", "Graze", "Run", "Flee", "Defend", "Die"],
    "dog": ["Idle", "Sit", "Walk", "Trot", "Run", "Die"],
}


def _rig(s):
    h, half = s["shoulder"], s["half"]
    hip = h * 0.97
    w = s["torso"][0] * 0.62
    nl, na = s["neck"]
    neck_base = (0, h + s["torso"][1] * 0.2, half + 0.04)
    head = (0, neck_base[1] + nl * math.sin(math.radians(na)), neck_base[2] + nl * math.cos(math.radians(na)))
    joints = [
        ("Pelvis", None, (0, hip, -half)),
        ("Spine", "Pelvis", (0, (hip + h) / 2, 0)),
        ("Chest", "Spine", (0, h, half)),
        ("Neck", "Chest", neck_base),
        ("Head", "Neck", head),
        ("Jaw", "Head", (0, head[1] - s["head"] * 0.35, head[2] + s["head"] * 0.3)),
        ("Tail", "Pelvis", (0, hip + s["torso"][1] * 0.4, -half - s["torso"][1] * 0.8)),
    ]
    for side, sx in (("L", 1), ("R", -1)):
        joints += [
            ("FrontUpper" + side, "Chest", (sx * w, h - s["torso"][1] * 0.45, half + 0.02)),
            ("FrontLower" + side, "FrontUpper" + side, (sx * w, h * 0.5, half + 0.03)),
            ("FrontFoot" + side, "FrontLower" + side, (sx * w, h * 0.08, half + 0.02)),
            ("HindUpper" + side, "Pelvis", (sx * w, hip - s["torso"][1] * 0.45, -half)),
            ("HindLower" + side, "HindUpper" + side, (sx * w, hip * 0.45, -half - 0.07)),
            ("HindFoot" + side, "HindLower" + side, (sx * w, h * 0.08, -half - 0.04)),
        ]
    return Rig("Quadruped", joints)


def _body(rig, s):
    P = rig.places
    j = rig.joint
    parts = {}

    def add(m, p):
        parts.setdefault(m, []).append(p)

    rx, ry = s["torso"]
    half = s["half"]
    add("Fur", shapes.ellipsoid((0, P["Pelvis"][1] + ry * 0.05, -half * 0.8), (rx * 0.95, ry * 0.92, ry * 1.3),
                                joint=j("Pelvis"), rings=6, segments=10))
    add("Fur", shapes.ellipsoid((0, P["Spine"][1], 0), (rx, ry * 0.95, half * 1.05), joint=j("Spine"), rings=6, segments=10))
    add("Fur", shapes.ellipsoid((0, P["Chest"][1] - ry * 0.05, half * 0.8), (rx * 1.08, ry * 1.05, ry * 1.35),
                                joint=j("Chest"), rings=6, segments=10))
    add("Belly", shapes.ellipsoid((0, P["Spine"][1] - ry * 0.55, 0.02), (rx * 0.75, ry * 0.45, half * 0.85),
                                  joint=j("Spine"), rings=4, segments=8))
    # neck and head
    nb, hd = P["Neck"], P["Head"]
    add("Fur", shapes.cylinder((nb[0], nb[1] - ry * 0.35, nb[2] - 0.02), hd, ry * 0.55, s["head"] * 0.75, sides=8,
                               joint=j("Neck")))
    r = s["head"]
    add("Fur", shapes.ellipsoid(hd, (r * 0.9, r, r * 1.05), joint=j("Head"), rings=5, segments=10))
    snout_end = (0, hd[1] - r * 0.25, hd[2] + r * 0.6 + s["snout"])
    add("Fur", shapes.cylinder((0, hd[1] - r * 0.1, hd[2] + r * 0.4), snout_end, r * 0.55, r * 0.32, sides=8, joint=j("Head")))
    add("Dark", shapes.ellipsoid(snout_end, (r * 0.2, r * 0.17, r * 0.12), joint=j("Head"), rings=3, segments=6))
    jaw = P["Jaw"]
    add("Belly", shapes.cylinder(jaw, (0, snout_end[1] - r * 0.28, snout_end[2] - r * 0.1), r * 0.35, r * 0.2, sides=6,
                                 joint=j("Jaw")))
    for sx in (1, -1):
        add("Dark", shapes.ellipsoid((sx * r * 0.55, hd[1] + r * 0.25, hd[2] + r * 0.72), (r * 0.13, r * 0.13, r * 0.08),
                                     joint=j("Head"), rings=3, segments=6))
        base = (sx * r * 0.55, hd[1] + r * 0.7, hd[2] - r * 0.2)
        ears = s["ears"]
        if ears == "pointed":
            add("Fur", shapes.cylinder(base, (sx * r * 0.7, hd[1] + r * 1.55, hd[2] - r * 0.3), r * 0.3, 0.0, sides=4,
                                       joint=j("Head")))
        elif ears == "wide":
            add("Fur", shapes.cylinder(base, (sx * r * 1.7, hd[1] + r * 1.3, hd[2] - r * 0.4), r * 0.32, 0.02, sides=5,
                                       joint=j("Head")))
        elif ears == "side":
            add("Fur", shapes.cylinder((sx * r * 0.75, hd[1] + r * 0.35, hd[2] - r * 0.1),
                                       (sx * r * 1.75, hd[1] + r * 0.25, hd[2] - r * 0.25), r * 0.25, 0.02, sides=5,
                                       joint=j("Head")))
        elif ears == "floppy":
            add("Dark", shapes.block((sx * r * 0.95, hd[1] + r * 0.05, hd[2] - r * 0.1), (r * 0.22, r * 1.1, r * 0.6),
                                     joint=j("Head"), taper=0.7))
        horns = s.get("horns")
        if horns == "nubs":
            add("Horn", shapes.cylinder((sx * r * 0.45, hd[1] + r * 0.8, hd[2] + r * 0.1),
                                        (sx * r * 0.6, hd[1] + r * 1.15, hd[2] + r * 0.1), r * 0.15, 0.03, sides=5,
                                        joint=j("Head")))
        elif horns == "curved":
            pts = [(sx * r * 0.35, hd[1] + r * 0.8, hd[2] + r * 0.2), (sx * r * 0.5, hd[1] + r * 1.5, hd[2] - r * 0.2),
                   (sx * r * 0.65, hd[1] + r * 1.7, hd[2] - r * 0.9), (sx * r * 0.75, hd[1] + r * 1.3, hd[2] - r * 1.5)]
            for k, (a, b) in enumerate(zip(pts, pts[1:])):
                add("Horn", shapes.cylinder(a, b, r * (0.2 - 0.05 * k), r * (0.15 - 0.05 * k) + 0.004, sides=5,
                                            joint=j("Head")))
        if s.get("antlers"):
            root = (sx * r * 0.45, hd[1] + r * 0.85, hd[2] - r * 0.05)
            beam = [root, (sx * r * 1.3, hd[1] + r * 2.6, hd[2] - r * 0.6), (sx * r * 1.7, hd[1] + r * 4.2, hd[2] - r * 0.2),
                    (sx * r * 1.5, hd[1] + r * 5.4, hd[2] + r * 0.6)]
            for a, b in zip(beam, beam[1:]):
                add("Horn", shapes.cylinder(a, b, 0.014, 0.011, sides=5, joint=j("Head")))
            for k, tip in ((1, (sx * r * 0.9, hd[1] + r * 3.3, hd[2] + r * 1.2)), (2, (sx * r * 2.6, hd[1] + r * 4.8, hd[2] + r * 0.4))):
                add("Horn", shapes.cylinder(beam[k], tip, 0.011, 0.004, sides=4, joint=j("Head")))
    if s.get("beard"):
        add("Belly", shapes.cylinder((0, snout_end[1] - r * 0.4, snout_end[2] - r * 0.6),
                                     (0, snout_end[1] - r * 1.3, snout_end[2] - r * 0.7), r * 0.2, 0.01, sides=5, joint=j("Jaw")))
    if s.get("collar"):
        add("Collar", shapes.cylinder((0, nb[1] - ry * 0.1, nb[2] + 0.03), (0, nb[1] + ry * 0.15, nb[2] + 0.08),
                                      ry * 0.6, ry * 0.58, sides=10, joint=j("Neck")))
        add("Metal", shapes.ellipsoid((0, nb[1] - ry * 0.3, nb[2] + 0.1), (0.02, 0.025, 0.012), joint=j("Neck"),
                                      rings=3, segments=6))
    # tail
    kind, length, angle = s["tail"]
    t0 = P["Tail"]
    tip = (0, t0[1] + length * math.sin(math.radians(angle)), t0[2] - length * math.cos(math.radians(angle)))
    if kind == "bushy":
        mid = [(t0[k] + tip[k]) / 2 for k in range(3)]
        add("Fur", shapes.cylinder(t0, mid, 0.035, 0.06, sides=7, joint=j("Tail")))
        add("Fur", shapes.cylinder(mid, tip, 0.06, 0.015, sides=7, joint=j("Tail")))
        add("Belly", shapes.cylinder(tip, (tip[0], tip[1] - 0.03, tip[2] - 0.02), 0.02, 0.0, sides=5, joint=j("Tail")))
    elif kind == "tuft":
        add("Fur", shapes.cylinder(t0, tip, 0.018, 0.012, sides=5, joint=j("Tail")))
        add("Dark", shapes.ellipsoid(tip, (0.03, 0.06, 0.03), joint=j("Tail"), rings=3, segments=6))
    elif kind == "up":
        add("Fur", shapes.cylinder(t0, tip, 0.03, 0.012, sides=6, joint=j("Tail")))
    else:  # short
        add("Belly", shapes.cylinder(t0, tip, max(0.03, rx * 0.3), 0.01, sides=6, joint=j("Tail")))
    # legs
    lr = s["leg"]
    for side in ("L", "R"):
        for end in ("Front", "Hind"):
            up, low, foot = P[end + "Upper" + side], P[end + "Lower" + side], P[end + "Foot" + side]
            thick = 1.35 if end == "Hind" else 1.1
            add("Fur", shapes.cylinder((up[0], up[1] + ry * 0.3, up[2]), low, lr * thick * 1.8, lr * 0.95, sides=8,
                                       joint=j(end + "Upper" + side)))
            add("Fur", shapes.cylinder(low, foot, lr * 0.85, lr * 0.7, sides=7, joint=j(end + "Lower" + side)))
            hoof = "Dark" if s.get("horns") or s.get("antlers") else "Fur"
            add(hoof, shapes.block((foot[0], foot[1] * 0.5, foot[2] + lr * 0.5), (lr * 1.7, foot[1] + 0.02, lr * 2.6),
                                   joint=j(end + "Foot" + side), taper=0.85))
    if s.get("patches"):
        f = srgb(s["patches"])
        base = srgb(s["fur"])
        tint = tuple(round(f[k] / max(base[k], 1e-3), 4) for k in range(3))
        camouflage(parts, ("Fur",), seed=7, shades=((1, 1, 1), (1, 1, 1), tint), cell=(0.16, 0.16, 0.16))
    return parts


def _materials(s):
    out = [("Fur", srgb(s["fur"]), {"roughness": 0.9}), ("Belly", srgb(s["belly"]), {"roughness": 0.9}),
           ("Dark", srgb(s["dark"]), {"roughness": 0.6}), ("Horn", srgb("#C2B49A" if s.get("antlers") else "#6E6F6A"), {"roughness": 0.7})]
    if s.get("collar"):
        out += [("Collar", srgb("#F28C28"), {"roughness": 0.6, "emissive": [0.12, 0.04, 0.0]}),
                ("Metal", srgb("#F4C542"), {"roughness": 0.4, "metallic": 0.7})]
    return out


def _legs(pose, t, period, swing, phases, knee):
    for name, phase in phases.items():
        s = cycle(t, period, phase)
        c = cycle(t, period, phase + 0.25)
        pose[name.replace("*", "Upper")] = (-swing * s, 0, 0)
        pose[name.replace("*", "Lower")] = (knee * max(0.0, c) * (1 if name.startswith("Front") else -0.6), 0, 0)
        pose[name.replace("*", "Foot")] = (0.5 * swing * s, 0, 0)


WALK = {"Hind*L": 0.0, "Front*L": 0.25, "Hind*R": 0.5, "Front*R": 0.75}
TROT = {"Front*L": 0.0, "Hind*R": 0.0, "Front*R": 0.5, "Hind*L": 0.5}
GALLOP = {"Hind*L": 0.0, "Hind*R": 0.08, "Front*L": 0.5, "Front*R": 0.58}


def _period(s, speed, swing):
    return round(4 * s["shoulder"] * math.sin(math.radians(swing)) / speed, 3)


def _clips(s, names):
    walk_swing, trot_swing, run_swing = 22.0, 28.0, 42.0
    pw, pt, pr = _period(s, s["walk"], walk_swing), _period(s, s["trot"], trot_swing), _period(s, s["run"], run_swing)
    drop = s["shoulder"]

    def idle(t):
        b = cycle(t, 3.0)
        return {"Spine": (0.8 * b, 0, 0), "Neck": (-3 * b, 12 * cycle(t, 6.0), 0), "Head": (2 * b, 0, 0),
                "Tail": (0, 10 * cycle(t, 1.5), 0), "Jaw": (0, 0, 0), "@root": (0, 0.004 * b, 0)}

    def walk(t):
        p = {"Neck": (3 * cycle(t, pw / 2), 0, 0), "Tail": (0, 8 * cycle(t, pw), 0),
             "Spine": (0, 2 * cycle(t, pw), 0), "@root": (0, 0.012 * cycle(t, pw / 2), 0)}
        _legs(p, t, pw, walk_swing, WALK, 40)
        return p

    def trot(t):
        p = {"Neck": (-4, 0, 0), "Tail": (-5, 6 * cycle(t, pt), 0), "@root": (0, 0.02 * abs(cycle(t, pt)) - 0.01, 0)}
        _legs(p, t, pt, trot_swing, TROT, 55)
        return p

    def gallop(scale):
        def pose(t):
            flex = cycle(t, pr, 0.1)
            p = {"Pelvis": (4 * flex, 0, 0), "Spine": (-6 * flex * scale, 0, 0), "Chest": (-4 * flex, 0, 0),
                 "Neck": (-14 * scale + 8 * cycle(t, pr, 0.4), 0, 0), "Head": (10, 0, 0), "Tail": (-20 * scale, 0, 0),
                 "Jaw": (8 * scale, 0, 0), "@root": (0, 0.05 * drop * cycle(t, pr, 0.3) - 0.02, 0)}
            _legs(p, t, pr, run_swing * scale, GALLOP, 80)
            return p
        return pose

    def graze(t):
        chew = cycle(t, 0.5)
        p = {"Neck": (68 + 3 * cycle(t, 4.0), 8 * cycle(t, 8.0), 0), "Head": (12, 0, 0), "Jaw": (6 + 6 * chew, 0, 0),
             "FrontUpperL": (-6, 0, 0), "FrontUpperR": (4, 0, 0), "Tail": (0, 18 * cycle(t, 2.0), 0),
             "Spine": (2, 0, 0), "@root": (0, -0.01, 0)}
        return p

    def defend(t):
        k = max(0.0, cycle(t, 1.0))
        return {"Neck": (40 + 10 * k, 0, 0), "Head": (15, 0, 0), "FrontUpperL": (-10 - 25 * k, 0, 0),
                "FrontLowerL": (40 * k, 0, 0), "FrontUpperR": (8, 0, 0), "HindUpperL": (10, 0, 0),
                "HindUpperR": (10, 0, 0), "Tail": (-30, 20 * cycle(t, 0.5), 0), "@root": (0, -0.03, -0.05 * k)}

    def attack(t):
        k = math.sin(math.pi * min(1.0, t / 0.55)) if t < 0.55 else 0.0
        bite = max(0.0, math.sin(2 * math.pi * t / 0.4))
        return {"Pelvis": (-6 * k, 0, 0), "Neck": (-12 + 28 * k, 0, 0), "Head": (-10 * k, 0, 0), "Jaw": (30 * bite, 0, 0),
                "FrontUpperL": (-40 * k, 0, 0), "FrontUpperR": (-34 * k, 0, 0), "FrontLowerL": (30 * k, 0, 0),
                "FrontLowerR": (26 * k, 0, 0), "HindUpperL": (18 * k, 0, 0), "HindUpperR": (18 * k, 0, 0),
                "Tail": (-10, 0, 0), "@root": (0, 0.08 * k * drop, 0.3 * k)}

    def hit(t):
        k = math.sin(math.pi * min(1.0, t / 0.25))
        return {"Spine": (0, 0, 8 * k), "Neck": (-20 * k, 15 * k, 0), "@root": (0, -0.03 * k, -0.06 * k)}

    rest_h = s["shoulder"]
    lie = s["torso"][0] * 1.05 - s["shoulder"] * 0.97
    die = [
        (0.0, {}, None),
        (0.3, {"Neck": (25, 0, 0), "FrontUpperL": (20, 0, 0), "FrontUpperR": (20, 0, 0), "FrontLowerL": (60, 0, 0),
               "FrontLowerR": (60, 0, 0)}, (0, -0.25 * rest_h, 0)),
        (0.75, {"Pelvis": (0, 0, 80), "Neck": (10, 0, -20), "FrontUpperL": (-20, 0, 0), "HindUpperL": (20, 0, 0),
                "Tail": (0, 0, -20)}, (0.0, lie * 0.9, 0)),
        (1.1, {"Pelvis": (0, 0, 90), "Neck": (-10, 0, -30), "Head": (-10, 0, -10), "Jaw": (10, 0, 0),
               "FrontUpperL": (-30, 0, 0), "FrontLowerL": (30, 0, 0), "HindUpperL": (25, 0, 0), "HindLowerL": (-20, 0, 0),
               "FrontUpperR": (-15, 0, 0), "HindUpperR": (15, 0, 0), "Tail": (0, 0, -30)}, (0.0, lie, 0)),
    ]

    def sit(t):
        b = cycle(t, 3.0)
        pitch = -38
        h = s["shoulder"] * 0.97
        drop_to = s["torso"][1] * 0.75 - h
        return {"Pelvis": (pitch, 0, 0), "HindUpperL": (-55, 0, 0), "HindUpperR": (-55, 0, 0),
                "HindLowerL": (120, 0, 0), "HindLowerR": (120, 0, 0), "HindFootL": (-30, 0, 0), "HindFootR": (-30, 0, 0),
                "FrontUpperL": (-pitch - 2, 0, 0), "FrontUpperR": (-pitch - 2, 0, 0),
                "Neck": (10 + 2 * b, 15 * cycle(t, 6.0), 0), "Head": (-pitch * 0.5, 0, 0), "Tail": (50, 15 * cycle(t, 1.2), 0),
                "Jaw": (8 + 4 * max(0.0, cycle(t, 0.6)), 0, 0), "@root": (0, drop_to, 0.0)}

    table = {
        "Idle": (3.0, 12, idle, True), "Walk": (pw, 16, walk, True), "Trot": (pt, 12, trot, True),
        "Run": (pr, 16, gallop(1.0), True), "Flee": (pr, 16, gallop(1.15), True), "Graze": (8.0, 32, graze, True),
        "Defend": (1.0, 10, defend, True), "Attack": (0.8, 16, attack, True), "Hit": (0.25, 6, hit, False),
        "Die": (1.1, 22, lambda t: keyed(die, t), False), "Sit": (3.0, 12, sit, True),
    }
    out = []
    for n in names:
        if n == "Idle" and "Sit" in names:
            out.append(("Idle",) + table["Sit"])  # the dog sits when it waits
        else:
            out.append((n,) + table[n])
    return out


FEET = ["FrontFootL", "FrontFootR", "HindFootL", "HindFootR"]


def quadruped(name):
    def build(path):
        s = SPECIES[name]
        rig = _rig(s)
        materials, parts = _materials(s), _body(rig, s)
        speeds = {"Walk": s["walk"], "Trot": s["trot"], "Run": s["run"], "Flee": s["run"]}
        speeds = {k: v for k, v in speeds.items() if k in CLIPS[name]}
        def write(p, clips):
            rig.write(p, name, materials, parts, clips)
        clips, found = calibrate(write, path, _clips(s, CLIPS[name]), speeds, FEET)
        settle(write, path, clips)
        return found
    return build


# --- the eagle ------------------------------------------------------------------------------------

EAGLE_JOINTS = [
    ("Body", None, (0, 0.32, 0)),
    ("Neck", "Body", (0, 0.4, 0.18)),
    ("Head", "Neck", (0, 0.47, 0.26)),
    ("Tail", "Body", (0, 0.33, -0.2)),
    ("WingL", "Body", (0.09, 0.4, 0.08)),
    ("WingTipL", "WingL", (0.55, 0.4, 0.04)),
    ("WingR", "Body", (-0.09, 0.4, 0.08)),
    ("WingTipR", "WingR", (-0.55, 0.4, 0.04)),
    ("LegL", "Body", (0.05, 0.24, 0.02)),
    ("LegR", "Body", (-0.05, 0.24, 0.02)),
]


def _eagle_body(rig):
    P, j = rig.places, rig.joint
    parts = {}

    def add(m, p):
        parts.setdefault(m, []).append(p)

    add("Feather", shapes.ellipsoid((0, 0.34, 0.0), (0.12, 0.11, 0.24), joint=j("Body"), rings=8, segments=14))
    add("Feather", shapes.ellipsoid((0, 0.37, 0.14), (0.1, 0.1, 0.1), joint=j("Body"), rings=6, segments=12))
    add("White", shapes.cylinder((0, 0.4, 0.18), P["Head"], 0.075, 0.06, sides=8, joint=j("Neck")))
    hd = P["Head"]
    add("White", shapes.ellipsoid(hd, (0.06, 0.06, 0.075), joint=j("Head"), rings=6, segments=12))
    add("Beak", shapes.cylinder((0, hd[1] + 0.005, hd[2] + 0.05), (0, hd[1] - 0.02, hd[2] + 0.12), 0.028, 0.006, sides=6,
                                joint=j("Head")))
    for sx in (1, -1):
        add("Eye", shapes.ellipsoid((sx * 0.045, hd[1] + 0.015, hd[2] + 0.035), (0.012, 0.012, 0.01), joint=j("Head"),
                                    rings=3, segments=5))
    # tail fan
    t = P["Tail"]
    add("White", shapes.triangles([((0, t[1], t[2] + 0.05), (-0.12, t[1] - 0.02, t[2] - 0.24), (0.12, t[1] - 0.02, t[2] - 0.24)),
                                   ((0, t[1] + 0.01, t[2] + 0.05), (0.12, t[1] - 0.01, t[2] - 0.24), (-0.12, t[1] - 0.01, t[2] - 0.24))],
                                  joint=j("Tail")))
    # wings: inner and outer panels, feathered trailing edges, both faces
    for side, sx in (("L", 1), ("R", -1)):
        root, tip = P["Wing" + side], P["WingTip" + side]
        y = root[1]
        inner = [(sx * 0.08, y, 0.12), (tip[0], y, 0.1), (tip[0], y, -0.16), (sx * 0.08, y, -0.14)]
        outer = [(tip[0], y, 0.1), (sx * 1.0, y - 0.01, 0.02), (sx * 0.98, y - 0.01, -0.1), (tip[0], y, -0.16)]
        for panel, joint in ((inner, "Wing" + side), (outer, "WingTip" + side)):
            a, b, c, d = panel
            quad = (a, b, c, d) if sx > 0 else (a, d, c, b)
            add("Feather", shapes.quads([quad], joint=j(joint)))
            add("Feather", shapes.quads([tuple(reversed(quad))], joint=j(joint)))
            add("Feather", shapes.block(((a[0] + b[0]) / 2, y, (a[2] + d[2]) / 2 + 0.02),
                                        (abs(b[0] - a[0]), 0.03, 0.08), joint=j(joint), taper=0.8))
        for k in range(5):  # primary feathers spread at the tip
            x0 = sx * (0.75 + 0.05 * k)
            add("Dark", shapes.cylinder((x0, y - 0.01, -0.06), (x0 + sx * 0.1, y - 0.012, -0.2 - 0.02 * k), 0.022, 0.004,
                                        sides=4, joint=j("WingTip" + side)))
        leg = P["Leg" + side]
        add("Feather", shapes.cylinder((leg[0], leg[1] + 0.06, leg[2]), (leg[0], 0.12, leg[2]), 0.035, 0.025, sides=6,
                                       joint=j("Leg" + side)))
        add("Beak", shapes.cylinder((leg[0], 0.12, leg[2]), (leg[0], 0.02, leg[2]), 0.012, 0.012, sides=5, joint=j("Leg" + side)))
        for dz, dx in ((0.06, 0.0), (0.04, 0.03), (-0.04, 0.0)):
            add("Beak", shapes.cylinder((leg[0], 0.015, leg[2]), (leg[0] + dx * sx, 0.01, leg[2] + dz), 0.008, 0.003,
                                        sides=4, joint=j("Leg" + side)))
    return parts


def _eagle_clips():
    folded = {"WingL": (0, 86, -12), "WingR": (0, -86, 12), "WingTipL": (0, 168, 10), "WingTipR": (0, -168, -10)}

    def still(t):
        b = cycle(t, 4.0)
        p = dict(folded, Body=(-22, 0, 0), Neck=(16 + b, 0, 0), Head=(6, 4 * cycle(t, 8.0), 0), Tail=(20, 0, 0),
                 LegL=(22, 0, 0), LegR=(22, 0, 0))
        p["@root"] = (0, 0.003 * b, 0)
        return p

    def perch(t):
        look = 35 * max(-1.0, min(1.0, 2.0 * cycle(t, 6.0)))
        ruffle = max(0.0, cycle(t, 6.0, 0.6)) ** 8
        p = dict(still(t))
        p["Head"] = (4, look, 0)
        p["WingL"] = (0, 84, -24 + 16 * ruffle)
        p["WingR"] = (0, -84, 24 - 16 * ruffle)
        return p

    def fly(t):
        s = cycle(t, 0.6)
        lag = cycle(t, 0.6, -0.1)
        return {"Body": (0, 0, 0), "WingL": (0, 0, 38 * s), "WingR": (0, 0, -38 * s), "WingTipL": (0, 0, 22 * lag),
                "WingTipR": (0, 0, -22 * lag), "Neck": (-6, 0, 0), "Tail": (-4 * s, 0, 0), "LegL": (75, 0, 0),
                "LegR": (75, 0, 0), "@root": (0, 0.03 * -s, 0)}

    def take_off(t):
        # crouch and spread, then beat hard (the clip loops while the bird readies itself)
        s = cycle(t, 0.45)
        return {"Body": (-35, 0, 0), "WingL": (0, 10, 48 * s + 8), "WingR": (0, -10, -48 * s - 8),
                "WingTipL": (0, 0, 30 * cycle(t, 0.45, -0.12)), "WingTipR": (0, 0, -30 * cycle(t, 0.45, -0.12)),
                "Neck": (10, 0, 0), "Tail": (25, 0, 0), "LegL": (30 + 10 * s, 0, 0), "LegR": (30 + 10 * s, 0, 0),
                "@root": (0, 0.02 + 0.02 * s, 0)}

    return [("Perch", 6.0, 36, perch, True), ("Still", 4.0, 8, still, True),
            ("TakeOff", 0.9, 18, take_off, True), ("Fly", 0.6, 12, fly, True)]


def eagle(path):
    rig = Rig("Bird", EAGLE_JOINTS)
    materials = [("Feather", srgb("#5A4634"), {"roughness": 0.9}), ("Dark", srgb("#2A2626"), {"roughness": 0.9}),
                 ("White", srgb("#F4F1E8"), {"roughness": 0.85}), ("Beak", srgb("#F4C542"), {"roughness": 0.6}),
                 ("Eye", srgb("#2A2626"), {"roughness": 0.3})]
    rig.write(path, "eagle", materials, _eagle_body(rig), _eagle_clips())


ANIMALS = {name: quadruped(name) for name in SPECIES}
ANIMALS["eagle"] = eagle
