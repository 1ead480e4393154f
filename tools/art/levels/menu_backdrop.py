"""The main menu's live backdrop: a small dressed corner of the valley (a meadow by a river under
wooded hills) and the menu's camera, which circles it slowly.

It lies far from the showrooms (whose cameras look at the origin from the south), so no showroom
ever sees it, and its camera draws first (depth -10): a showroom's camera, when its screen is open,
draws over it. The camera lives under the menu's own buttons (/Menu/MainMenuHud/MenuCamera), so it
is live exactly while the main menu is: a showroom that hides the menu's buttons hides it too.
Written into assets/scenes/MainMenu.json as the object "Backdrop", the camera, and the scene's sky
and fog."""

import json
import os

import level_dressing

CENTRE = (-600.0, -600.0)  # far from the showrooms at the origin
PLAN = {"hills": 16, "seed": 31, "rise": 45,
        "carve": [{"rect": (CENTRE[0] - 200, CENTRE[0] + 200, CENTRE[1] + 9, CENTRE[1] + 13), "depth": 1.6, "edge": 2.0}],
        "open": [(CENTRE[0] - 200, CENTRE[0] + 200, CENTRE[1] + 6, CENTRE[1] + 16)],
        "reeds": [(CENTRE[0] - 13, CENTRE[0] + 13, CENTRE[1] + 7.5, CENTRE[1] + 14.5)],
        "water": [((CENTRE[0] - 200, CENTRE[0] + 200, CENTRE[1] + 8, CENTRE[1] + 14), -0.35)]}
OWNED = ("Backdrop", "MenuCamera")  # MenuCamera stood at the root in earlier runs


def backdrop(root):
    """The backdrop's objects and the height map's samples."""
    cx, cz = CENTRE
    stand_in = {"children": [
        {"name": "Ground", "position": [cx, -0.5, cz], "scale": [28, 1, 28]},
        {"name": "StartPoint", "position": [cx, 0, cz - 6]},
        {"name": "Mission", "children": [{"name": "Task1", "children": [
            {"name": "Lookout", "tag": "Target", "position": [cx + 4, 0, cz + 6]}]}]},
        {"name": "Atmosphere", "components": [{"type": "AtmosphareController", "fields": {"AtmosData": [
            {"FogValue": 0, "FogColor": [0, 0, 0, 1], "skyBox": {"name": "DaySky", "color": [0, 0, 0, 1]}}]}}]}]}
    dresser = level_dressing.Dresser(99, stand_in, PLAN)
    n, samples = dresser.heights()
    land = dresser.landscape()
    land["components"][0]["fields"]["heightMap"] = "textures/terrain/menu.png"
    dressing = dresser.dressing()
    sky, fog = level_dressing.SKIES["DaySky"]
    camera = {"name": "MenuCamera", "position": [cx, 0, cz], "components": [
        {"type": "AnimationScript", "fields": {"isAnimated": True, "isRotating": True,
                                                "rotationAngle": [0, 1, 0], "rotationSpeed": 4}}],
        "children": [{"name": "Lens", "position": [0, 7, -24], "rotation": [12, 0, 0], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 55, "depth": -10, "farClip": 400}}]}]}
    objects = [
        {"name": "Backdrop", "children": [
            {"name": "Sun", "rotation": [42, -40, 0], "components": [
                {"type": "Light", "fields": {"type": "directional", "color": [1, 0.95, 0.85, 1], "intensity": 1}}]},
            land, dressing]}]
    settings = {"fog": True, "fogColor": fog, "fogDensity": 0.007,
                "skybox": {"name": "DaySky", "color": sky}, "ambientLight": [0.4, 0.4, 0.44, 1]}
    return objects, camera, settings, n, samples


def write(root, png16_grey):
    objects, camera, settings, n, samples = backdrop(root)
    with open(os.path.join(root, "assets", "textures", "terrain", "menu.png"), "wb") as f:
        f.write(png16_grey(n, n, samples))
    path = os.path.join(root, "assets", "scenes", "MainMenu.json")
    with open(path) as f:
        scene = json.load(f)
    kept = [o for o in scene["objects"] if o.get("name") not in OWNED]
    out = {"name": scene["name"], "settings": settings}
    out.update({k: v for k, v in scene.items() if k not in ("name", "settings", "objects")})
    menu = next(o for o in kept if o.get("name") == "Menu")
    hud = next(c for c in menu["children"] if c.get("name") == "MainMenuHud")
    # The camera circles the meadow: a pivot at its middle turns 4 degrees a second.
    hud["children"] = [c for c in hud.get("children", []) if c.get("name") != "MenuCamera"] + [camera]
    out["objects"] = objects + kept
    with open(path, "w") as f:
        f.write(json.dumps(out, indent=1) + "\n")
    print("MainMenu: backdrop of %d objects" % len(objects[0]["children"][2]["children"]))
