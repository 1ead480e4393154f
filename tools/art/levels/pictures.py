#!/usr/bin/env python3
"""Pictures of the game, rendered by the game itself in a window under Xvfb.

    python3 tools/art/levels/pictures.py OUTPUT_DIR        (what scripts/render_pictures.sh runs)
        every level at its start and mid-way (levelNN_start.png, levelNN_mid.png: the play scene,
        with its HUD, after 1.5 s and after walking north for 4 s), the main menu, the vehicle
        store, the jet selection and the ranger store;
    python3 tools/art/levels/pictures.py --level-pictures  (the level selection's pictures)
        assets/textures/levels/levelNN.png, 256 x 144: each level seen from above and behind its
        start, without the interface (a scene of its own holding only the level, its sun and a
        camera, played from a copy of the assets whose widgets are all switched off).

Needs a built build/app/wildguard and xvfb-run. Run from anywhere."""

import json
import os
import struct
import zlib
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
WILDGUARD = os.path.join(ROOT, "build", "app", "wildguard")
SEEN_HINTS = ["hint_move=1", "hint_camera=1", "hint_fire=1", "hint_jump=1", "hint_drive=1", "hint_door=1"]


def play(args, assets=None, save=None, window="1280x720", timeout=90):
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 %sx24" % window, WILDGUARD]
    if assets:
        cmd += ["--assets", assets]
    cmd += ["--save", save or os.path.join(tempfile.mkdtemp(), "save.db"), "--seed", "1", "play",
            "--window", window] + args
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    if done.returncode != 0:
        sys.stderr.write(done.stdout.decode(errors="replace")[-2000:])
        raise SystemExit("wildguard play %s ended with %d" % (" ".join(args), done.returncode))


def script(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def store_args(values):
    out = []
    for v in values:
        out += ["--store", v]
    return out


def level_shots(out, work):
    for n in range(1, 17):
        s = script(os.path.join(work, "level%02d.input" % n), [
            "await /Canvas/HUD/PauseButton within 20", "wait 1.5",
            "screenshot %s" % os.path.join(out, "level%02d_start.png" % n),
            "key down W", "wait 4", "key up W",
            "screenshot %s" % os.path.join(out, "level%02d_mid.png" % n), "quit"])
        play(["--level", str(n), "--input-script", s] + store_args(SEEN_HINTS))
        print("level %d" % n)


def menu_shots(out, work):
    s = script(os.path.join(work, "menus.input"), [
        "click /Menu/ConsentPanel/Accept within 8", "click /Menu/PrivacyPanel/Accept",
        "await /Menu/MainMenuHud/Play", "wait 1.0",
        "screenshot %s" % os.path.join(out, "main_menu.png"),
        "click /Menu/MainMenuHud/Vehicles", "await /Menu/VehicleStore/Back within 5", "wait 1.5",
        "screenshot %s" % os.path.join(out, "vehicle_store.png"),
        "click /Menu/VehicleStore/Back", "click /Menu/MainMenuHud/Jets within 5",
        "await /Menu/JetSelection/Back within 5", "wait 1.5",
        "screenshot %s" % os.path.join(out, "jet_selection.png"),
        "click /Menu/JetSelection/Back", "click /Menu/MainMenuHud/Characters within 5",
        "await /Canvas/Back within 10", "wait 1.5",
        "screenshot %s" % os.path.join(out, "ranger_store.png"), "quit"])
    play(["--input-script", s], save=os.path.join(work, "menus.db"))
    print("menus")


def read_rgb_png(path):
    """An 8-bit RGB (or RGBA) PNG as (width, height, rows of bytes), rows unfiltered."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit("%s: not an 8-bit RGB picture" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        prev = line
    return width, height, rows


def halved(path, out):
    """The picture at half its size, each pixel the mean of four."""
    width, height, rows = read_rgb_png(path)
    pixels = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        pixels.append([tuple((a[x * 3 + k] + a[x * 3 + 3 + k] + b[x * 3 + k] + b[x * 3 + 3 + k] + 2) // 4
                             for k in range(3)) for x in range(0, width - 1, 2)])
    sys.path.insert(0, os.path.dirname(HERE))
    from glb_writer import png_bytes
    with open(out, "wb") as f:
        f.write(png_bytes(len(pixels[0]), len(pixels), pixels))


def picture_scene(n):
    """A scene of level n alone, its first atmosphere's sky, and a camera above and behind its start."""
    with open(os.path.join(ROOT, "assets", "prefabs", "Level%02d.json" % n)) as f:
        level = json.load(f)
    start = [0.0, 0.0, 0.0]
    for c in level["children"]:
        if c.get("name") == "StartPoint":
            start = c.get("position", start)
    atmosphere = next(c for c in level["children"] if c.get("name") == "Atmosphere")
    first = atmosphere["components"][0]["fields"]["AtmosData"][0]
    return {"name": "LevelPicture",
            "settings": {"fog": True, "fogColor": first["FogColor"], "fogDensity": first["FogValue"] * 0.6,
                         "skybox": first["skyBox"], "ambientLight": [0.38, 0.38, 0.42, 1]},
            "objects": [
                {"name": "Sun", "rotation": [50, -30, 0], "components": [
                    {"type": "Light", "fields": {"type": "directional", "color": [1, 0.96, 0.88, 1], "intensity": 1}}]},
                {"prefab": "Level%02d" % n, "name": "Level%d" % n},
                {"name": "PictureCamera", "tag": "MainCamera", "position": [start[0], 11, start[2] - 14],
                 "rotation": [24, 0, 0], "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "depth": 10}}]}]}


# What draws the interface: the widgets, the ranger's controls (his crosshair shows while he is
# armed) and a driven vehicle's (its drive pad shows while it is driven).
INTERFACE = {"Button", "Image", "Slider", "TextLabel", "Toggle", "ThirdPersonPlayer", "VehicleController"}


def switched_off_interface(node):
    """The scene or prefab with every interface component switched off ("enabled": false); whether
    anything changed."""
    changed = False
    if isinstance(node, dict):
        if node.get("type") in INTERFACE and node.get("enabled", True):
            node["enabled"] = False
            changed = True
        for value in node.values():
            changed = switched_off_interface(value) or changed
    elif isinstance(node, list):
        for value in node:
            changed = switched_off_interface(value) or changed
    return changed


def hide_interface(assets):
    """Switches off the interface in a copy of the assets: the level's health bar, its objective
    lines, the ranger's crosshair and the drive pad draw nothing; the rest of the level is as it is."""
    folder = os.path.join(assets, "prefabs")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        with open(path) as f:
            data = json.load(f)
        if switched_off_interface(data):
            with open(path, "w") as f:
                json.dump(data, f, indent=2)


def level_pictures(work):
    assets = os.path.join(work, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    hide_interface(assets)
    target = os.path.join(ROOT, "assets", "textures", "levels")
    os.makedirs(target, exist_ok=True)
    for n in range(1, 17):
        with open(os.path.join(assets, "scenes", "LevelPicture.json"), "w") as f:
            json.dump(picture_scene(n), f, indent=2)
        shot = os.path.join(work, "level%02d.png" % n)
        play(["--scene", "LevelPicture", "--screenshot", shot, "--after", "1.5"], assets=assets, window="512x288")
        halved(shot, os.path.join(target, "level%02d.png" % n))
        print("assets/textures/levels/level%02d.png" % n)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    work = tempfile.mkdtemp(prefix="wildguard_pictures_")
    try:
        if sys.argv[1] == "--level-pictures":
            level_pictures(work)
        else:
            out = os.path.abspath(sys.argv[1])
            os.makedirs(out, exist_ok=True)
            menu_shots(out, work)
            level_shots(out, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
