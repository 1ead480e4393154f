"""The humanoid rig every person shares, its clips, and a body builder dressed by an outfit.

The rig stands 1.8 m tall, faces +z, and rests unturned with the arms hanging at the sides; its
left is +x. Every body part is a faceted shape skinned rigidly to one joint."""

import math

from rig import shapes  # noqa: F401 (rig puts tools/art on the path)
from rig import Rig, cycle, keyed, limb

JOINTS = [
    ("Hips", None, (0.0, 0.98, 0.0)),
    ("Spine", "Hips", (0.0, 1.1, 0.0)),
    ("Chest", "Spine", (0.0, 1.3, 0.0)),
    ("Neck", "Chest", (0.0, 1.52, 0.0)),
    ("Head", "Neck", (0.0, 1.6, 0.0)),
    ("UpperArmL", "Chest", (0.22, 1.47, 0.0)),
    ("LowerArmL", "UpperArmL", (0.24, 1.19, 0.0)),
    ("HandL", "LowerArmL", (0.25, 0.95, 0.0)),
    ("UpperArmR", "Chest", (-0.22, 1.47, 0.0)),
    ("LowerArmR", "UpperArmR", (-0.24, 1.19, 0.0)),
    ("HandR", "LowerArmR", (-0.25, 0.95, 0.0)),
    ("UpperLegL", "Hips", (0.1, 0.93, 0.0)),
    ("LowerLegL", "UpperLegL", (0.1, 0.51, 0.0)),
    ("FootL", "LowerLegL", (0.1, 0.09, 0.0)),
    ("UpperLegR", "Hips", (-0.1, 0.93, 0.0)),
    ("LowerLegR", "UpperLegR", (-0.1, 0.51, 0.0)),
    ("FootR", "LowerLegR", (-0.1, 0.09, 0.0)),
]

RIG = Rig("Humanoid", JOINTS)
P = RIG.places
LEG = 0.84  # hip joint to ankle: the reach of a swinging leg

# The speeds the scripts move people at: archers patrol at 3 m/s, gunmen, soldiers, hunters and the
# ranger run at 4 m/s. Each cycle covers two steps; its period is the distance over the speed.
WALK_SPEED, WALK_SWING = 3.0, 34.0
RUN_SPEED, RUN_SWING, RUN_FLIGHT = 4.0, 32.0, 0.2


def step_length(swing, flight=0.0):
    """Feet apart at the swing's extremes, plus the distance flown between steps."""
    return 2 * LEG * math.sin(math.radians(swing)) + flight


# first guesses; build.py retimes both from the written file (gaits.py)
WALK_PERIOD = round(2 * step_length(WALK_SWING) / WALK_SPEED, 3)
RUN_PERIOD = round(2 * step_length(RUN_SWING, RUN_FLIGHT) / RUN_SPEED, 3)

# How the right hand carries a long gun when not aiming: forearm forward, muzzle a little up.
CARRY = {"UpperArmR": (-12, 0, -4), "LowerArmR": (-65, 0, 0), "HandR": (62, 0, 0)}
AIM = {"Chest": (0, -14, 0), "Head": (0, 22, 0), "Neck": (0, 0, 0),
       "UpperArmR": (-84, 34, 0), "LowerArmR": (-6, 0, 0), "HandR": (90, -12, 0),
       "UpperArmL": (-80, -16, 0), "LowerArmL": (-16, 0, 0), "HandL": (80, 0, 0)}


def _gait(t, period, swing, knee, arm, elbow, bob, lean):
    left = cycle(t, period)
    right = -left
    cos_l = cycle(t, period, 0.25)
    pose = {"Spine": (lean, 6 * left, 0), "Chest": (lean * 0.5, -10 * left, 0), "Head": (-lean, 4 * left, 0)}
    planted = []
    for side, s, c in (("L", left, cos_l), ("R", right, -cos_l)):
        thigh = -swing * s
        bend = 6 + knee * max(0.0, c)  # the knee folds while the foot swings forward
        pose["UpperLeg" + side] = (thigh, 0, 0)
        pose["LowerLeg" + side] = (bend, 0, 0)
        pose["Foot" + side] = (-(1 - 0.4 * max(0.0, c)) * (thigh + bend), 0, 0)  # flat while planted
        planted.append(_hips_height(thigh, bend))
    # arms swing against the legs on their side
    pose["UpperArmL"] = (arm * left, 0, 4)  # back while the left leg is forward
    pose["LowerArmL"] = (-elbow, 0, 0)
    pose["UpperArmR"] = (0.4 * arm * right + CARRY["UpperArmR"][0], 0, CARRY["UpperArmR"][2])  # the gun arm swings less
    pose["LowerArmR"] = CARRY["LowerArmR"]
    pose["HandR"] = CARRY["HandR"]
    # the hips ride as high as the planted leg reaches, plus a run's spring
    pose["@root"] = (0, max(planted) - P["Hips"][1] + bob * abs(left), 0)
    return pose


def _hips_height(thigh, bend):
    """The height of the hips joint that puts the ankle of a leg so bent at its resting height."""
    upper = P["UpperLegL"][1] - P["LowerLegL"][1]
    lower = P["LowerLegL"][1] - P["FootL"][1]
    a, b = math.radians(thigh), math.radians(thigh + bend)
    return P["FootL"][1] + (P["Hips"][1] - P["UpperLegL"][1]) + upper * math.cos(a) + lower * math.cos(b)


def walk(t):
    return _gait(t, WALK_PERIOD, WALK_SWING, 55, 22, 18, 0.0, 3)


def run(t):
    return _gait(t, RUN_PERIOD, RUN_SWING, 95, 40, 80, 0.08, 10)


def idle(t):
    b = cycle(t, 2.4)
    pose = {"Spine": (1.5 * b, 0, 0), "Chest": (1.0 * b, 0, 0), "Head": (-1.5 * b, 3 * cycle(t, 2.4, 0.1), 0),
            "UpperArmL": (2 * b, 0, 5 + 1.5 * b), "LowerArmL": (-10, 0, 0),
            "UpperLegL": (0, 0, 2), "UpperLegR": (-3, 0, -2), "LowerLegR": (4, 0, 0), "FootR": (-1, 0, 0)}
    pose.update(CARRY)
    pose["@root"] = (0, -0.008 + 0.008 * b, 0)
    return pose


def aim(t):
    s = cycle(t, 2.0)
    pose = dict(AIM)
    pose["Spine"] = (2 + 0.8 * s, -8, 0)
    pose["UpperLegL"] = (-12, 0, 3)
    pose["LowerLegL"] = (14, 0, 0)
    pose["FootL"] = (-2, 0, 0)
    pose["UpperLegR"] = (10, 0, -3)
    pose["LowerLegR"] = (6, 0, 0)
    pose["FootR"] = (-16, 0, 0)
    pose["@root"] = (0, -0.03, 0)
    return pose


def shoot(t):
    pose = aim(0.0)
    kick = math.exp(-t / 0.06) * (1 if t < 0.35 else 0)  # a sharp recoil that settles
    x, y, z = pose["Chest"]
    pose["Chest"] = (x - 7 * kick, y, z)
    x, y, z = pose["UpperArmR"]
    pose["UpperArmR"] = (x - 10 * kick, y, z)
    x, y, z = pose["Head"]
    pose["Head"] = (x - 4 * kick, y, z)
    return pose


def hit(t):
    k = math.sin(math.pi * min(1.0, t / 0.25))
    pose = {"Spine": (-10 * k, 0, 4 * k), "Chest": (-8 * k, -6 * k, 0), "Head": (-14 * k, 0, 0),
            "UpperArmL": (10 * k, 0, 18 * k), "UpperArmR": (CARRY["UpperArmR"][0] + 10 * k, 0, -18 * k),
            "LowerArmR": CARRY["LowerArmR"], "HandR": CARRY["HandR"]}
    pose["@root"] = (0, -0.03 * k, -0.05 * k)
    return pose


JUMP_KEYS = [
    (0.0, dict(CARRY), None),
    (0.15, dict(CARRY, UpperLegL=(-40, 0, 0), UpperLegR=(-40, 0, 0), LowerLegL=(75, 0, 0), LowerLegR=(75, 0, 0),
                FootL=(-35, 0, 0), FootR=(-35, 0, 0), Spine=(18, 0, 0), UpperArmL=(30, 0, 10)), (0, -0.2, 0)),
    (0.35, dict(CARRY, UpperLegL=(-10, 0, 0), UpperLegR=(5, 0, 0), LowerLegL=(10, 0, 0), LowerLegR=(15, 0, 0),
                FootL=(20, 0, 0), FootR=(20, 0, 0), Spine=(-4, 0, 0), UpperArmL=(-150, 0, 20)), (0, 0.05, 0)),
    (0.6, dict(CARRY, UpperLegL=(-65, 0, 0), UpperLegR=(-45, 0, 0), LowerLegL=(95, 0, 0), LowerLegR=(80, 0, 0),
               FootL=(-20, 0, 0), FootR=(-20, 0, 0), Spine=(10, 0, 0), UpperArmL=(-90, 0, 30)), (0, 0.1, 0)),
    (0.8, dict(CARRY, UpperLegL=(-35, 0, 0), UpperLegR=(-35, 0, 0), LowerLegL=(65, 0, 0), LowerLegR=(65, 0, 0),
               FootL=(-30, 0, 0), FootR=(-30, 0, 0), Spine=(15, 0, 0), UpperArmL=(-20, 0, 20)), (0, -0.17, 0)),
    (1.0, dict(CARRY), None),
]

DIE_KEYS = [
    (0.0, dict(CARRY), None),
    (0.25, dict(CARRY, Spine=(-12, 0, 0), Chest=(-10, 0, 0), Head=(-20, 0, 0), UpperArmL=(-20, 0, 40),
                UpperArmR=(-30, 0, -40), LowerLegL=(25, 0, 0), LowerLegR=(35, 0, 0), UpperLegL=(-15, 0, 0),
                UpperLegR=(-20, 0, 0)), (0, -0.12, -0.05)),
    (0.6, {"Hips": (-50, 0, 0), "Spine": (-10, 0, 0), "Head": (-10, 0, 0), "UpperArmL": (-60, 0, 60),
           "UpperArmR": (-70, 0, -60), "LowerArmR": (-30, 0, 0), "UpperLegL": (-45, 0, 0), "UpperLegR": (-30, 0, 0),
           "LowerLegL": (60, 0, 0), "LowerLegR": (40, 0, 0)}, (0, -0.5, -0.3)),
    (0.95, {"Hips": (-90, 0, 0), "Spine": (0, 0, 0), "Head": (6, 20, 0), "UpperArmL": (-40, 0, 75),
            "UpperArmR": (-20, 0, -70), "LowerArmR": (-20, 0, 0), "UpperLegL": (-4, 0, 6), "UpperLegR": (-14, 0, -4),
            "LowerLegL": (6, 0, 0), "LowerLegR": (18, 0, 0), "FootL": (30, 0, 0), "FootR": (30, 0, 0)}, (0, -0.84, -0.55)),
    (1.2, {"Hips": (-90, 0, 0), "Spine": (0, 0, 0), "Head": (4, 24, 0), "UpperArmL": (-35, 0, 80),
           "UpperArmR": (-18, 0, -74), "LowerArmR": (-16, 0, 0), "UpperLegL": (-2, 0, 7), "UpperLegR": (-10, 0, -5),
           "LowerLegL": (4, 0, 0), "LowerLegR": (14, 0, 0), "FootL": (35, 0, 0), "FootR": (35, 0, 0)}, (0, -0.85, -0.58)),
]


def drive(t):
    s = cycle(t, 3.0)
    pose = {"UpperLegL": (-88, 0, 6), "UpperLegR": (-88, 0, -6), "LowerLegL": (84, 0, 0), "LowerLegR": (84, 0, 0),
            "FootL": (-4, 0, 0), "FootR": (-4, 0, 0), "Spine": (-6, 0, 0), "Chest": (0, 4 * s, 0),
            "UpperArmL": (-52, -12, 4 * s), "LowerArmL": (-38, 0, 0), "HandL": (0, 0, 0),
            "UpperArmR": (-52, 12, 4 * s), "LowerArmR": (-38, 0, 0), "HandR": (60, 0, 0)}
    pose["@root"] = (0, -0.42, 0)
    return pose


SPEEDS = {"Walk": WALK_SPEED, "Run": RUN_SPEED}

# Without a controller a person stands as the idle begins, the gun carried, not with straight arms.
REST = {k: v for k, v in idle(0.0).items() if k != "@root"}

CLIPS = [  # name, seconds, keys, pose, loops
    ("Idle", 2.4, 12, idle, True),
    ("Walk", WALK_PERIOD, 16, walk, True),
    ("Run", RUN_PERIOD, 16, run, True),
    ("Jump", 1.0, 20, lambda t: keyed(JUMP_KEYS, t), False),
    ("Aim", 2.0, 8, aim, True),
    ("Shoot", 0.5, 10, shoot, True),
    ("Hit", 0.25, 6, hit, False),
    ("Die", 1.2, 24, lambda t: keyed(DIE_KEYS, t), False),
    ("Drive", 3.0, 12, drive, True),
]


def _j(name):
    return RIG.joint(name)


def _mid(a, b, f=0.5):
    return [a[k] + (b[k] - a[k]) * f for k in range(3)]


def body(o):
    """The parts of a person, by material: o is an outfit (see people.py)."""
    parts = {}

    def add(material, part):
        parts.setdefault(material, []).append(part)

    sides = 10
    # legs
    for side, sx in (("L", 1), ("R", -1)):
        hip, knee, ankle = P["UpperLeg" + side], P["LowerLeg" + side], P["Foot" + side]
        add("Trousers", limb(RIG, hip, knee, 0.095, 0.076, "UpperLeg" + side, sides))
        add("Trousers", limb(RIG, knee, _mid(knee, ankle, 0.85), 0.074, 0.061, "LowerLeg" + side, sides))
        add("Trousers", shapes.ellipsoid(_mid(hip, knee, 0.98), (0.078, 0.055, 0.078), joint=_j("LowerLeg" + side), rings=3, segments=8))
        if o.get("pockets"):
            add(o.get("pocket_material", "Trousers"),
                shapes.block((sx * 0.198, 0.72, 0.0), (0.04, 0.14, 0.11), joint=_j("UpperLeg" + side)))
        top = 0.3 if o.get("tall_boots") else 0.2
        add("Boots", limb(RIG, (sx * 0.1, top, 0.0), (sx * 0.1, 0.1, 0.0), 0.066, 0.066, "LowerLeg" + side, sides))
        add("Boots", shapes.block((sx * 0.1, 0.055, 0.04), (0.12, 0.11, 0.27), joint=_j("Foot" + side), taper=0.88))
        add("Sole", shapes.block((sx * 0.1, 0.012, 0.04), (0.125, 0.024, 0.28), joint=_j("Foot" + side)))

    # hips and belt
    add("Trousers", shapes.block((0, 0.97, 0), (0.34, 0.2, 0.22), joint=_j("Hips"), taper=1.05))
    add("Belt", shapes.block((0, 1.07, 0), (0.36, 0.05, 0.235), joint=_j("Hips")))
    add("Metal", shapes.block((0, 1.07, 0.12), (0.06, 0.04, 0.012), joint=_j("Hips")))
    if o.get("pouches"):
        for x in (-0.13, 0.13):
            add("Belt", shapes.block((x, 1.04, 0.11), (0.07, 0.08, 0.05), joint=_j("Hips")))
        add("Belt", shapes.block((0.16, 1.03, -0.08), (0.05, 0.1, 0.08), joint=_j("Hips")))

    # torso
    shirt = "Shirt"
    add(shirt, limb(RIG, (0, 1.06, 0), (0, 1.28, 0), 0.15, 0.165, "Spine", sides))
    add(shirt, shapes.block((0, 1.39, 0), (0.36, 0.26, 0.22), joint=_j("Chest"), taper=1.12))
    add(shirt, shapes.ellipsoid((0, 1.31, 0.0), (0.175, 0.12, 0.12), joint=_j("Chest"), rings=4, segments=10))
    if o.get("vest"):
        vest = o["vest"]
        add(vest, shapes.block((0, 1.3, 0.0), (0.38, 0.3, 0.245), joint=_j("Chest"), taper=1.08))
        add(vest, shapes.block((0, 1.12, 0.0), (0.33, 0.12, 0.225), joint=_j("Spine")))
        if o.get("vest_pockets"):
            for x in (-0.09, 0.09):
                add(vest, shapes.block((x, 1.3, 0.12), (0.09, 0.09, 0.03), joint=_j("Chest")))
    if o.get("shirt_pockets"):
        for x in (-0.09, 0.09):
            add(shirt, shapes.block((x, 1.38, 0.11), (0.08, 0.08, 0.02), joint=_j("Chest")))
            add("Metal", shapes.block((x, 1.42, 0.122), (0.015, 0.015, 0.006), joint=_j("Chest")))
    if o.get("collar"):
        add(o["collar"], limb(RIG, (0, 1.49, -0.01), (0, 1.55, -0.01), 0.1, 0.075, "Chest", sides))
    if o.get("scarf"):
        add(o["scarf"], limb(RIG, (0, 1.5, 0.0), (0, 1.57, 0.0), 0.085, 0.08, "Neck", sides))
        add(o["scarf"], shapes.block((0.03, 1.44, 0.1), (0.08, 0.12, 0.03), joint=_j("Chest"), taper=0.6))
    if o.get("strap"):  # a sling across the chest, from the left shoulder to the right hip
        add(o["strap"], limb(RIG, (0.15, 1.5, 0.115), (-0.14, 1.1, 0.125), 0.02, 0.02, "Chest", 4, turn=45))
        add(o["strap"], limb(RIG, (0.15, 1.5, -0.115), (-0.14, 1.1, -0.125), 0.02, 0.02, "Chest", 4, turn=45))
    if o.get("backpack"):
        add(o["backpack"], shapes.block((0, 1.3, -0.2), (0.28, 0.34, 0.14), joint=_j("Chest"), taper=0.9))
        add(o["backpack"], shapes.block((0, 1.14, -0.22), (0.24, 0.08, 0.14), joint=_j("Chest")))
        add("Belt", limb(RIG, (-0.14, 1.45, -0.2), (0.14, 1.45, -0.2), 0.03, 0.03, "Chest", 6))
    if o.get("quiver"):
        add(o["quiver"], limb(RIG, (-0.12, 1.05, -0.16), (0.14, 1.58, -0.17), 0.06, 0.065, "Chest", 8))
        for dx in (-0.02, 0.02, 0.0):
            add("Fletching", shapes.cylinder((0.14 + dx, 1.58, -0.17 + dx), (0.16 + dx, 1.7, -0.18 + dx), 0.02, 0.0,
                                             sides=3, joint=_j("Chest")))

    # arms
    for side, sx in (("L", 1), ("R", -1)):
        shoulder, elbow, wrist = P["UpperArm" + side], P["LowerArm" + side], P["Hand" + side]
        sleeve = o.get("sleeve", "Shirt")
        add(shirt, shapes.ellipsoid(_mid(shoulder, (0, shoulder[1], 0), 0.15), (0.085, 0.075, 0.085),
                                    joint=_j("UpperArm" + side), rings=4, segments=8))
        add(sleeve, limb(RIG, shoulder, elbow, 0.067, 0.056, "UpperArm" + side, 8))
        forearm = o.get("forearm", "Skin")
        add(forearm, limb(RIG, elbow, _mid(elbow, wrist, 0.92), 0.053, 0.044, "LowerArm" + side, 8))
        add(forearm, shapes.ellipsoid(elbow, (0.055, 0.045, 0.055), joint=_j("LowerArm" + side), rings=3, segments=6))
        if o.get("cuffs"):
            add(o["cuffs"], limb(RIG, _mid(elbow, wrist, 0.1), _mid(elbow, wrist, 0.3), 0.059, 0.055, "LowerArm" + side, 8))
        if o.get("armband") and side == "L":
            add(o["armband"], limb(RIG, _mid(shoulder, elbow, 0.3), _mid(shoulder, elbow, 0.55), 0.071, 0.066, "UpperArm" + side, 8))
        hand = o.get("gloves", "Skin")
        add(hand, shapes.ellipsoid((wrist[0] + sx * 0.005, wrist[1] - 0.06, wrist[2]), (0.042, 0.075, 0.056),
                                   joint=_j("Hand" + side), rings=4, segments=7))
        add(hand, shapes.ellipsoid((wrist[0] - sx * 0.01, wrist[1] - 0.045, wrist[2] + 0.045), (0.02, 0.04, 0.02),
                                   joint=_j("Hand" + side), rings=3, segments=5))

    # neck and head
    add("Skin", limb(RIG, (0, 1.49, 0.0), (0, 1.64, 0.005), 0.058, 0.055, "Neck", 8))
    head_c = (0, 1.715, 0.01)
    add("Skin", shapes.ellipsoid(head_c, (0.112, 0.13, 0.12), joint=_j("Head"), rings=7, segments=14))
    add("Skin", shapes.cylinder((0, 1.7, 0.11), (0, 1.685, 0.15), 0.022, 0.008, sides=5, joint=_j("Head")))  # nose
    for sx in (1, -1):
        add("Skin", shapes.ellipsoid((sx * 0.112, 1.71, 0.0), (0.02, 0.035, 0.025), joint=_j("Head"), rings=3, segments=6))
        add("Eyes", shapes.ellipsoid((sx * 0.042, 1.735, 0.112), (0.017, 0.012, 0.008), joint=_j("Head"), rings=3, segments=6))
        add("Hair", shapes.block((sx * 0.042, 1.762, 0.117), (0.04, 0.01, 0.01), joint=_j("Head")))  # brows
    if o.get("beard"):
        add("Hair", shapes.ellipsoid((0, 1.64, 0.06), (0.095, 0.06, 0.075), joint=_j("Head"), rings=4, segments=10))
    if o.get("mask"):  # a scarf pulled over nose and mouth
        add(o["mask"], shapes.ellipsoid((0, 1.665, 0.035), (0.118, 0.075, 0.11), joint=_j("Head"), rings=4, segments=12))
    headwear = o.get("head")
    hat = o.get("hat_material", "Hat")
    if headwear != "hood" and headwear != "helmet":
        add("Hair", shapes.ellipsoid((0, 1.75, -0.012), (0.118, 0.1, 0.122), joint=_j("Head"), rings=5, segments=12))
    if headwear == "brim":  # the ranger's wide-brimmed hat
        add(hat, shapes.cylinder((0, 1.79, -0.005), (0, 1.81, -0.005), 0.24, 0.23, sides=14, joint=_j("Head")))
        add(hat, shapes.cylinder((0, 1.8, -0.005), (0, 1.9, -0.005), 0.125, 0.108, sides=12, joint=_j("Head")))
        add(hat, shapes.ellipsoid((0, 1.9, -0.005), (0.108, 0.025, 0.108), joint=_j("Head"), rings=3, segments=12))
        add(o.get("hat_band", "Accent"), shapes.cylinder((0, 1.81, -0.005), (0, 1.835, -0.005), 0.128, 0.126, sides=12,
                                                         joint=_j("Head"), caps=False))
    elif headwear == "cap":
        add(hat, shapes.ellipsoid((0, 1.79, -0.01), (0.125, 0.085, 0.13), joint=_j("Head"), rings=5, segments=12))
        add(hat, shapes.block((0, 1.79, 0.16), (0.2, 0.015, 0.12), joint=_j("Head"), taper=0.85))
        add(o.get("hat_band", hat), shapes.cylinder((0, 1.772, -0.01), (0, 1.795, -0.01), 0.127, 0.127, sides=12,
                                                    joint=_j("Head"), caps=False))
    elif headwear == "helmet":
        add(hat, shapes.ellipsoid((0, 1.77, -0.01), (0.145, 0.12, 0.15), joint=_j("Head"), rings=6, segments=12))
        add(hat, shapes.cylinder((0, 1.715, -0.01), (0, 1.74, -0.01), 0.16, 0.15, sides=12, joint=_j("Head")))
        add("Belt", limb(RIG, (0.1, 1.72, 0.03), (0.07, 1.62, 0.05), 0.012, 0.012, "Head", 4))
        add("Belt", limb(RIG, (-0.1, 1.72, 0.03), (-0.07, 1.62, 0.05), 0.012, 0.012, "Head", 4))
    elif headwear == "hood":
        add(hat, shapes.ellipsoid((0, 1.74, -0.025), (0.135, 0.15, 0.14), joint=_j("Head"), rings=6, segments=12))
        add(hat, shapes.cylinder((0, 1.58, -0.02), (0, 1.5, -0.03), 0.1, 0.16, sides=10, joint=_j("Neck")))
    elif headwear == "beanie":
        add(hat, shapes.ellipsoid((0, 1.78, -0.012), (0.123, 0.09, 0.127), joint=_j("Head"), rings=5, segments=12))
        add(o.get("hat_band", hat), shapes.cylinder((0, 1.745, -0.012), (0, 1.775, -0.012), 0.126, 0.126, sides=12,
                                                    joint=_j("Head"), caps=False))
    elif headwear == "bandana":
        add(hat, shapes.ellipsoid((0, 1.77, -0.012), (0.12, 0.085, 0.125), joint=_j("Head"), rings=4, segments=12))
        add(hat, shapes.cylinder((0, 1.76, -0.13), (0, 1.68, -0.17), 0.03, 0.0, sides=4, joint=_j("Head")))
    elif headwear == "beret":
        add(hat, shapes.ellipsoid((0.02, 1.8, -0.01), (0.135, 0.04, 0.135), joint=_j("Head"), rings=3, segments=12))
        add(o.get("hat_band", "Accent"), shapes.ellipsoid((0.08, 1.805, 0.08), (0.025, 0.025, 0.012), joint=_j("Head"), rings=3, segments=6))

    weapon = o.get("weapon")
    if weapon:
        for material, part in WEAPONS[weapon]():
            add(material, part)
    return parts


def _rifle(length=0.95, scope=False, barrel_r=0.014):
    """A long gun held in the right hand, pointing forward (+z) with the grip in the palm."""
    h = P["HandR"]
    grip = (h[0], h[1] - 0.07, h[2])
    j = _j("HandR")
    x, y, z = grip
    out = [("Wood", shapes.block((x, y + 0.02, z - 0.18), (0.045, 0.11, 0.32), joint=j, taper=0.85)),
           ("Wood", shapes.block((x, y + 0.035, z + 0.22), (0.045, 0.05, 0.32), joint=j)),
           ("Gun", shapes.block((x, y + 0.045, z + 0.03), (0.05, 0.07, 0.16), joint=j)),
           ("Gun", shapes.block((x, y - 0.03, z + 0.07), (0.03, 0.09, 0.05), joint=j)),
           ("Gun", shapes.cylinder((x, y + 0.06, z + 0.1), (x, y + 0.06, z + length - 0.2), barrel_r, barrel_r,
                                   sides=6, joint=j))]
    if scope:
        out.append(("Gun", shapes.cylinder((x, y + 0.11, z - 0.02), (x, y + 0.11, z + 0.2), 0.024, 0.024, sides=8, joint=j)))
        out.append(("Gun", shapes.cylinder((x, y + 0.11, z + 0.2), (x, y + 0.11, z + 0.25), 0.024, 0.032, sides=8, joint=j)))
        out.append(("Metal", shapes.block((x, y + 0.085, z + 0.09), (0.02, 0.03, 0.05), joint=j)))
    return out


def _bow():
    """A recurve bow in the left hand, its limbs up and down, the string behind."""
    h = P["HandL"]
    x, y, z = h[0] + 0.005, h[1] - 0.07, h[2] + 0.02
    j = _j("HandL")
    pts = [(x, y + 0.62, z - 0.06), (x, y + 0.45, z + 0.04), (x, y + 0.2, z + 0.07), (x, y, z + 0.06),
           (x, y - 0.2, z + 0.07), (x, y - 0.45, z + 0.04), (x, y - 0.62, z - 0.06)]
    out = []
    for a, b in zip(pts, pts[1:]):
        out.append(("Bow", shapes.cylinder(a, b, 0.02, 0.02, sides=6, joint=j)))
    out.append(("Bow", shapes.cylinder((x, y - 0.07, z + 0.065), (x, y + 0.07, z + 0.065), 0.03, 0.03, sides=6, joint=j)))
    out.append(("String", shapes.cylinder(pts[0], pts[-1], 0.004, 0.004, sides=3, joint=j, caps=False)))
    return out


WEAPONS = {
    "rifle": lambda: _rifle(),
    "carbine": lambda: _rifle(0.78),
    "scoped": lambda: _rifle(1.1, scope=True),
    "shotgun": lambda: _rifle(0.9, barrel_r=0.02),
    "bow": _bow,
}
