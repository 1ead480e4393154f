"""Every person of the game: an outfit (what they wear and carry) and its colours from the
palette. All share the humanoid rig and its clips, so a prefab's controller works on any of them.
Materials are named by role so that a prefab can recolour one ("Shirt", "Trousers", "Accent"...)."""

import rig  # noqa: F401 (puts tools/art on the path)
from glb_writer import srgb

# Material order in every file; a role an outfit does not use is left out of its file.
ROLES = ["Shirt", "Trousers", "Vest", "Skin", "Hair", "Eyes", "Hat", "Accent", "Boots", "Sole", "Belt", "Metal",
         "Gear", "Camo", "Wood", "Gun", "Bow", "String", "Fletching", "Cloth"]

SKIN = {"light": "#E0AC86", "tan": "#C68E63", "brown": "#8D5A3B", "dark": "#6A4029"}

COMMON = {"Eyes": "#2A2626", "Sole": "#2A2626", "Metal": "#8E8E86", "Belt": "#5A4634", "Wood": "#7A5A38",
          "Gun": "#3A3A3C", "Bow": "#7A5A38", "String": "#E8E0C8", "Fletching": "#D9432F"}

RANGER_COLOURS = {"Shirt": "#B9A36B", "Trousers": "#5E6B3A", "Hat": "#B9A36B", "Accent": "#F28C28",
                  "Boots": "#5A4634", "Hair": "#5A4634", "Skin": SKIN["tan"], "Gear": "#5E6B3A"}

PEOPLE = {
    # The ranger: khaki shirt, olive trousers, the orange armband and hat band, a wide-brimmed hat.
    "ranger": (dict(head="brim", armband="Accent", shirt_pockets=True, pockets=True, pouches=True, collar="Shirt",
                    strap="Belt", weapon="rifle"),
               RANGER_COLOURS),
    # The store's rangers: the same uniform told apart by what they wear and its colours.
    "ranger_tracker": (dict(head="cap", hat_band="Accent", armband="Accent", backpack="Gear", pockets=True,
                            pouches=True, collar="Shirt", forearm="Shirt", cuffs="Shirt", weapon="carbine"),
                       dict(RANGER_COLOURS, Shirt="#5E6B3A", Trousers="#B9A36B", Hat="#5E6B3A", Gear="#7A5A38",
                            Skin=SKIN["brown"], Hair="#2A2626")),
    "ranger_warden": (dict(head="brim", hat_band="Accent", vest="Vest", vest_pockets=True, scarf="Accent",
                           pockets=True, pouches=True, tall_boots=True, beard=True, weapon="rifle"),
                      dict(RANGER_COLOURS, Vest="#4E5A30", Hat="#5E6B3A", Shirt="#C9B884", Hair="#7A5A38",
                           Skin=SKIN["light"], Boots="#2A2626")),
    "ranger_marksman": (dict(head="beret", hat_band="Accent", armband="Accent", vest="Vest", gloves="Gear",
                             strap="Belt", pockets=True, pouches=True, forearm="Shirt", cuffs="Gear", weapon="scoped"),
                        dict(RANGER_COLOURS, Shirt="#7C846A", Trousers="#4E5A30", Vest="#B9A36B", Hat="#5E6B3A",
                             Gear="#2A2626", Skin=SKIN["dark"], Hair="#2A2626")),
    # Poachers and raiders: dark red, black and dirty brown, a red accent.
    "poacher": (dict(head="cap", hat_band="Accent", vest="Vest", pockets=True, beard=True, forearm="Shirt",
                     weapon="shotgun"),
                {"Shirt": "#8A2E2A", "Trousers": "#2A2626", "Vest": "#5A4634", "Hat": "#2A2626", "Accent": "#D9432F",
                 "Boots": "#2A2626", "Hair": "#2A2626", "Skin": SKIN["tan"]}),
    "gunman": (dict(head="bandana", vest="Vest", vest_pockets=True, pouches=True, strap="Belt", gloves="Boots",
                    weapon="rifle"),
               {"Shirt": "#5A4634", "Trousers": "#2A2626", "Vest": "#8A2E2A", "Hat": "#D9432F", "Boots": "#2A2626",
                "Hair": "#2A2626", "Skin": SKIN["light"]}),
    "raider": (dict(head="hood", mask="Accent", vest="Vest", gloves="Boots", forearm="Shirt", cuffs="Vest",
                    pouches=True, tall_boots=True, weapon="carbine"),
               {"Shirt": "#2A2626", "Trousers": "#3A3434", "Vest": "#5A4634", "Hat": "#2A2626", "Accent": "#8A2E2A",
                "Boots": "#1E1A1A", "Hair": "#2A2626", "Skin": SKIN["brown"]}),
    # Soldiers: grey-green camouflage, a helmet.
    "soldier": (dict(head="helmet", vest="Camo", vest_pockets=True, pockets=True, pocket_material="Camo", pouches=True,
                     gloves="Boots", forearm="Shirt", cuffs="Camo", tall_boots=True, weapon="rifle"),
                {"Shirt": "#5B6650", "Trousers": "#7C846A", "Camo": "#5B6650", "Hat": "#4A5040", "Boots": "#2A2626",
                 "Hair": "#2A2626", "Skin": SKIN["tan"], "Belt": "#4A5040"}),
    # The archer: a hood, leather, a bow in the left hand and a quiver on the back.
    "archer": (dict(head="hood", vest="Vest", quiver="Belt", gloves="Belt", forearm="Shirt", cuffs="Belt",
                    tall_boots=True, weapon="bow"),
               {"Shirt": "#5A4634", "Trousers": "#2A2626", "Vest": "#8A2E2A", "Hat": "#4A3A2A", "Boots": "#3A2E22",
                "Hair": "#2A2626", "Skin": SKIN["light"]}),
    # The hunter: a brown coat, a red-banded cap, a scoped hunting rifle.
    "hunter": (dict(head="cap", hat_band="Accent", vest="Vest", vest_pockets=True, pockets=True, beard=True,
                    forearm="Shirt", cuffs="Vest", strap="Belt", tall_boots=True, weapon="scoped"),
               {"Shirt": "#7A5A38", "Trousers": "#5A4634", "Vest": "#5A4634", "Hat": "#2A2626", "Accent": "#D9432F",
                "Boots": "#2A2626", "Hair": "#7A5A38", "Skin": SKIN["light"]}),
    # A villager without a weapon (guides, ferrymen, lookouts placed in the levels).
    "villager": (dict(head="beanie", hat_band="Hat", collar="Shirt", forearm="Shirt", cuffs="Shirt", pockets=True),
                 {"Shirt": "#C2A16E", "Trousers": "#7A5A38", "Hat": "#3F88B8", "Boots": "#5A4634",
                  "Hair": "#2A2626", "Skin": SKIN["brown"]}),
}


def materials(colours):
    """[(name, linear RGBA, options)] in the fixed role order."""
    merged = dict(COMMON, **colours)
    out = []
    for role in ROLES:
        if role not in merged:
            continue
        options = {"roughness": 0.85}
        if role in ("Metal", "Gun"):
            options = {"roughness": 0.45, "metallic": 0.6}
        if role == "Accent" and merged[role] == "#F28C28":
            options["emissive"] = [0.12, 0.04, 0.0]  # the ranger's accent reads from afar
        out.append((role, srgb(merged[role]), options))
    return out
