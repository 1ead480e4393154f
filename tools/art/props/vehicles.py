"""The four-wheelers: the ranger's jeep, the convoy jeep and the vehicle store's four. One builder
makes every one of them from a few measurements and a cabin style, so each has its own silhouette
(open jeep, canvas-topped convoy jeep, short hardtop, pickup, safari wagon, dune racer) and its own colours.

Every vehicle faces +z, stands on y = 0 and is skinned to five joints: `Chassis` (the body) and
`WheelFL`, `WheelFR`, `WheelRL`, `WheelRR` at the wheel centres, so a wheel turns about its joint's
x to roll and its y to steer. The clip `Drive` rolls the wheels once a second; `Idle` holds them."""

from kit import Model, arch, box, cyl, moved, rigid, slab, spin_clip, wheel

CHASSIS = 0


class Spec:
    def __init__(self, name, **kw):
        self.name = name
        self.length = 4.2
        self.width = 1.9
        self.wheel_base = 2.6
        self.track = 1.7
        self.wheel_radius = 0.42
        self.wheel_width = 0.3
        self.body_bottom = 0.45
        self.body_top = 1.0
        self.hood_length = 1.4
        self.cabin = "open"  # open, canvas, pickup, wagon, racer
        self.colours = {}
        self.light_bar = False
        self.snorkel = False
        self.roof_rack = False
        self.spare = True
        self.stripe = True
        self.__dict__.update(kw)


PALETTE = {"Paint": "#5E6B3A", "Trim": "#2A2626", "Tyre": "#262424", "Hub": "#B4B2A6", "Glass": "#9CC9EE",
           "Accent": "#F28C28", "Lights": "#F4F1E8", "Seat": "#7A5A38", "Canvas": "#B9A36B", "Rear": "#D9432F"}


def build(spec):
    colours = dict(PALETTE, **spec.colours)
    m = Model(spec.name)
    for name in ("Paint", "Trim", "Tyre", "Hub", "Accent", "Seat"):
        m.material(name, colours[name], roughness=0.5 if name == "Paint" else 0.85,
                   metallic=0.3 if name == "Hub" else 0.0)
    m.material("Glass", colours["Glass"], roughness=0.15, metallic=0.1)
    m.material("Lights", colours["Lights"], roughness=0.3, emissive=[0.9, 0.85, 0.7])
    m.material("Rear", colours["Rear"], roughness=0.3, emissive=[0.5, 0.08, 0.04])
    if spec.cabin in ("canvas",) or spec.roof_rack:
        m.material("Canvas", colours["Canvas"], roughness=0.95)

    m.joint("Chassis", (0, 0, 0))
    r, hw, hl = spec.wheel_radius, spec.width / 2, spec.length / 2
    wheels = []
    for name, sx, sz in (("WheelFL", 1, 1), ("WheelFR", -1, 1), ("WheelRL", 1, -1), ("WheelRR", -1, -1)):
        place = (sx * spec.track / 2, r, sz * spec.wheel_base / 2)
        j = m.joint(name, place, CHASSIS)
        wheels.append((j, place))
        tyre, hub = wheel(place, r, spec.wheel_width, sides=16)
        m.add("Tyre", rigid(tyre, j))
        m.add("Hub", rigid(hub, j))

    def body(material, part):
        m.add(material, rigid(part, CHASSIS))

    bottom, top = spec.body_bottom, spec.body_top
    front = hl - spec.hood_length  # where the hood meets the cabin
    # the tub: sills, the lower body, the hood and its grille
    body("Trim", box((0, bottom - 0.06, 0), (spec.width - 0.3, 0.16, spec.length - 0.5)))
    body("Paint", box((0, (bottom + top) / 2, 0), (spec.width, top - bottom, spec.length - 0.1)))
    body("Paint", box((0, top + 0.06, (front + hl) / 2 - 0.02), (spec.width - 0.1, 0.12, hl - front - 0.1), taper=0.95))
    body("Trim", box((0, (bottom + top) / 2 + 0.05, hl - 0.02), (spec.width * 0.6, (top - bottom) * 0.7, 0.06)))
    for k in range(5):  # grille slots
        x = (k - 2) * spec.width * 0.11
        body("Paint", box((x, (bottom + top) / 2 + 0.05, hl + 0.01), (0.04, (top - bottom) * 0.6, 0.03)))
    # wheel arches over each wheel
    for j, (x, y, z) in wheels:
        x0, x1 = x - spec.wheel_width / 2 - 0.06, x + spec.wheel_width / 2 + 0.06
        body("Trim", arch(x0, x1, z, y, r * 1.28, r * 1.1))
    # bumpers, lights
    for zs in (1, -1):
        z = zs * (hl + 0.05)
        body("Trim", box((0, bottom + 0.05, z), (spec.width + 0.1, 0.18, 0.16)))
        for sx in (1, -1):
            body("Trim", box((sx * spec.width * 0.3, bottom - 0.08, z - zs * 0.15), (0.08, 0.12, 0.3)))
    for sx in (1, -1):
        body("Lights", cyl((sx * spec.width * 0.38, top - 0.12, hl - 0.02), (sx * spec.width * 0.38, top - 0.12, hl + 0.05), 0.11, sides=10))
        body("Trim", cyl((sx * spec.width * 0.38, top - 0.12, hl - 0.04), (sx * spec.width * 0.38, top - 0.12, hl + 0.02), 0.14, sides=10))
        body("Rear", box((sx * (hw - 0.15), top - 0.15, -hl + 0.02), (0.18, 0.12, 0.06)))
        # mirrors
        body("Trim", box((sx * (hw + 0.08), top + 0.25, front + 0.1), (0.12, 0.12, 0.04)))
        body("Trim", cyl((sx * hw, top + 0.05, front + 0.1), (sx * (hw + 0.06), top + 0.2, front + 0.1), 0.02, sides=4))
    if spec.stripe:
        for sx in (1, -1):
            body("Accent", box((sx * (hw + 0.005), top - 0.2, 0), (0.02, 0.1, spec.length - 0.4)))
    # windscreen: a frame and its glass, leaning back
    ws_h = 0.55 if spec.cabin != "racer" else 0.4
    lean = 0.18
    for sx in (1, -1):
        body("Trim", cyl((sx * (hw - 0.08), top + 0.1, front), (sx * (hw - 0.08), top + 0.1 + ws_h, front - lean), 0.04, sides=6))
    body("Trim", cyl((-(hw - 0.08), top + 0.1 + ws_h, front - lean), ((hw - 0.08), top + 0.1 + ws_h, front - lean), 0.04, sides=6))
    body("Glass", _slab((-(hw - 0.12), top + 0.12, front - 0.01), ((hw - 0.12), top + 0.08 + ws_h, front - lean - 0.01)))
    # dashboard, seats, steering wheel
    body("Trim", box((0, top + 0.02, front - 0.2), (spec.width - 0.25, 0.14, 0.3)))
    seat_z = front - 0.75
    for sx in (1, -1):
        body("Seat", box((sx * 0.42, top - 0.08, seat_z), (0.5, 0.14, 0.5)))
        body("Seat", box((sx * 0.42, top + 0.25, seat_z - 0.25), (0.48, 0.6, 0.12), taper=0.9))
    body("Trim", cyl((0.42, top + 0.22, front - 0.42), (0.42, top + 0.26, front - 0.47), 0.18, sides=10))
    body("Trim", cyl((0.42, top + 0.05, front - 0.3), (0.42, top + 0.22, front - 0.44), 0.025, sides=4))

    rear_start = seat_z - 0.45
    if spec.cabin == "open":
        _roll_bar(body, spec, seat_z - 0.35, top)
        body("Seat", box((0, top - 0.1, (rear_start - hl) / 2 + 0.1), (spec.width - 0.4, 0.12, (rear_start + hl) - 0.4)))
    elif spec.cabin == "canvas":
        _roll_bar(body, spec, seat_z - 0.35, top)
        body("Canvas", box((0, top + 0.55, (rear_start - hl) / 2 + 0.1), (spec.width - 0.06, 1.1, (rear_start + hl) + 0.0), taper=0.94))
        for k in range(3):
            z = rear_start - 0.2 - k * ((rear_start + hl) - 0.3) / 2
            body("Trim", box((0, top + 1.12, z), (spec.width - 0.1, 0.06, 0.08)))
        body("Canvas", box((0, top + 0.62, front - 0.55), (spec.width - 0.1, 0.06, 1.0)))
    elif spec.cabin == "pickup":
        cab_back = seat_z - 0.4
        body("Paint", box((0, top + 0.5, (front - lean + cab_back) / 2), (spec.width - 0.08, 0.12, front - lean - cab_back)))
        body("Paint", box((0, top + 0.3, cab_back), (spec.width - 0.08, 0.6, 0.08)))
        body("Glass", box((0, top + 0.35, cab_back - 0.05), (spec.width - 0.4, 0.3, 0.02)))
        for sx in (1, -1):
            body("Paint", box((sx * (hw - 0.04), top + 0.3, (front - lean + cab_back) / 2), (0.06, 0.5, front - lean - cab_back), taper=1.0))
            body("Glass", box((sx * (hw - 0.005), top + 0.32, (front - lean + cab_back) / 2), (0.02, 0.32, (front - lean - cab_back) * 0.75)))
        # the load bed's rails and a few crates
        for sx in (1, -1):
            body("Trim", box((sx * (hw - 0.04), top + 0.1, (cab_back - hl) / 2), (0.08, 0.2, hl + cab_back - 0.1)))
        body("Trim", box((0, top + 0.1, -hl + 0.08), (spec.width, 0.2, 0.08)))
        body("Seat", box((0.35, top + 0.2, -hl + 0.8), (0.5, 0.4, 0.5)))
        body("Seat", box((-0.3, top + 0.15, -hl + 0.5), (0.45, 0.3, 0.4)))
    elif spec.cabin == "wagon":
        roof_front, roof_back = front - lean - 0.05, -hl + 0.2
        body("Paint", box((0, top + 0.72, (roof_front + roof_back) / 2), (spec.width - 0.06, 0.1, roof_front - roof_back)))
        for sx in (1, -1):
            body("Glass", box((sx * (hw - 0.03), top + 0.38, (roof_front + roof_back) / 2), (0.04, 0.5, roof_front - roof_back - 0.1)))
            for z in (roof_front - 0.02, (roof_front + roof_back) / 2 + 0.2, roof_back + 0.05):
                body("Paint", box((sx * (hw - 0.03), top + 0.38, z), (0.08, 0.62, 0.1)))
        body("Glass", box((0, top + 0.38, roof_back - 0.02), (spec.width - 0.2, 0.5, 0.04)))
        body("Paint", box((0, top + 0.38, roof_back - 0.05), (spec.width - 0.05, 0.62, 0.04)))
    elif spec.cabin == "racer":
        _roll_bar(body, spec, seat_z - 0.35, top, height=0.75)
        body("Paint", box((0, top + 0.05, -hl + 0.35), (spec.width + 0.1, 0.06, 0.5)))  # the wing
        for sx in (1, -1):
            body("Trim", box((sx * 0.6, top - 0.05, -hl + 0.35), (0.06, 0.14, 0.2)))
    if spec.roof_rack:
        y = top + 0.8
        for sx in (1, -1):
            body("Trim", cyl((sx * (hw - 0.15), y, -hl + 0.3), (sx * (hw - 0.15), y, front - 0.4), 0.03, sides=4))
        body("Canvas", box((0, y + 0.14, -0.4), (spec.width - 0.5, 0.24, 1.2)))
        body("Trim", box((0.3, y + 0.1, 0.4), (0.5, 0.2, 0.4)))
    if spec.light_bar:
        y = top + 0.1 + ws_h + 0.05
        body("Trim", box((0, y, front - lean - 0.05), (spec.width * 0.5, 0.08, 0.1)))
        for k in range(4):
            x = (k - 1.5) * spec.width * 0.11
            body("Lights", cyl((x, y, front - lean), (x, y, front - lean + 0.05), 0.045, sides=6))
        body("Accent", box((0, y + 0.08, front - lean - 0.05), (0.22, 0.08, 0.1)))
    if spec.snorkel:
        x = hw + 0.05
        body("Trim", cyl((x, top - 0.05, front + 0.15), (x, top + 0.75, front + 0.05), 0.05, sides=6))
        body("Trim", cyl((x, top + 0.75, front + 0.05), (x - 0.05, top + 0.8, front + 0.2), 0.06, sides=6))
    if spec.spare:
        tyre, hub = wheel((0, top + 0.0, 0), r * 0.9, spec.wheel_width * 0.9, sides=12, lugs=False)
        tyre, hub = (moved(_about_y_90(p), (0, 0, -hl - 0.18)) for p in (tyre, hub))
        body("Tyre", tyre)
        body("Hub", hub)
    m.clips = [spin_clip("Drive", wheels, (1, 0, 0), 1.0),
               ("Idle", [(j, "rotation", [0.0, 1.0], [[0, 0, 0, 1], [0, 0, 0, 1]], "LINEAR") for j, _ in wheels], True)]
    return m


def _roll_bar(body, spec, z, top, height=0.95):
    hw = spec.width / 2 - 0.1
    for sx in (1, -1):
        body("Trim", cyl((sx * hw, top, z), (sx * hw, top + height, z), 0.045, sides=6))
        body("Trim", cyl((sx * hw, top + height, z), (sx * hw * 0.9, top + 0.15, -spec.length / 2 + 0.35), 0.035, sides=6))
    body("Trim", cyl((-hw, top + height, z), (hw, top + height, z), 0.045, sides=6))


def _slab(p0, p1, thickness=0.02):
    """A thin pane from corner p0 (low left) to p1 (high right), leaning as the two corners ask."""
    x0, y0, z0 = p0
    x1, y1, z1 = p1
    return slab([[x0, y0, z0], [x1, y0, z0], [x1, y1, z1], [x0, y1, z1]], thickness)


def _about_y_90(part):
    return moved(part, yaw=90)


SPECS = [
    Spec("RangerJeep", light_bar=True),
    Spec("ConvoyJeep", cabin="canvas", colours={"Paint": "#4F5B38", "Canvas": "#9C8A5A"}, stripe=False),
    # the vehicle store's four
    Spec("TrailScout", cabin="wagon", length=3.8, wheel_base=2.3, hood_length=1.2,
         colours={"Paint": "#B9A36B", "Trim": "#3A3430"}),
    Spec("RidgePickup", cabin="pickup", length=4.6, wheel_base=2.9, colours={"Paint": "#8A2E2A", "Accent": "#F4F1E8"},
         spare=False),
    Spec("SafariWagon", cabin="wagon", length=4.4, wheel_base=2.7, body_top=1.05, snorkel=True, roof_rack=True,
         colours={"Paint": "#E8E2CF", "Accent": "#4E7F3A", "Canvas": "#7A5A38"}),
    Spec("DuneRacer", cabin="racer", length=3.9, width=2.0, track=1.9, wheel_radius=0.5, wheel_width=0.38,
         body_bottom=0.6, body_top=1.05, hood_length=1.2, spare=False,
         colours={"Paint": "#F4C542", "Trim": "#1E1E1E", "Accent": "#2A2626", "Hub": "#F28C28"}),
]

FILES = {"RangerJeep": "ranger_jeep.glb", "ConvoyJeep": "convoy_jeep.glb", "TrailScout": "trail_scout.glb",
         "RidgePickup": "ridge_pickup.glb", "SafariWagon": "safari_wagon.glb", "DuneRacer": "dune_racer.glb"}


def models():
    for spec in SPECS:
        m = build(spec)
        yield FILES[spec.name], m, m.clips
