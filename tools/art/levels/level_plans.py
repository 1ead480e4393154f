"""What shapes each level's ground and what dresses it, beyond what the level file already tells
(its floor, its routes, its objects): the valley's height, the carved failure zones and water
beds, the ground lifted behind walls nobody climbs, and the rims that get a line of rocks.

Rectangles are (x0, x1, z0, z1) in the level's metres. `edges` are lines of cliff rocks (a
failure edge seen from afar); `reeds` are rectangles whose borders get reeds (water's edge);
`water` are extra water sheets beyond the floor (a river's course into the hills): (rect, y).
`swaps` names the level's own blocking-out nature to draw with nature models (nature_swaps.py)."""

FAR = 400.0

LEVELS = {
    1: {"hills": 12, "seed": 11,
        "carve": [{"rect": (9.5, 14.5, -FAR, FAR), "depth": 6.0, "edge": 2.5}],
        "open": [(7.0, 17.0, -FAR, FAR)],
        "edges": [((7.8, -28), (7.8, 28))],
        "water_moves": {"Gorge/River": {"position": [12, -5.2, 4], "scale": [0.55, 1, 24]}}},
    2: {"hills": 10, "seed": 12},
    3: {"hills": 9, "seed": 13},
    4: {"hills": 10, "seed": 14,
        "carve": [{"rect": (-22.5, -9.5, -3.5, 23.5), "depth": 1.6, "edge": 2.0}],
        "reeds": [(-24.5, -7.5, -5.5, 25.5)]},
    5: {"hills": 12, "seed": 15},
    6: {"hills": 7, "seed": 16, "rise": 50,
        "swaps": {"Meadow/Boulder": "rock", "Meadow/Stone": "rock"}},
    7: {"hills": 16, "seed": 17,
        "raise": [{"rect": (-FAR, -15.6, -37, 40), "height": 8.0, "edge": 1.2},
                  {"rect": (15.6, FAR, -37, 40), "height": 8.0, "edge": 1.2}],
        "swaps": {"Valley/Cliffs/West": "cliffs", "Valley/Cliffs/East": "cliffs", "Valley/Cliffs/South": "cliffs",
                  "Valley/Boulders/Boulder1": "rock", "Valley/Boulders/Boulder2": "rock",
                  "Valley/Boulders/Boulder3": "rock", "Valley/Boulders/Boulder4": "rock",
                  "Valley/Boulders/Boulder5": "rock"}},
    8: {"hills": 10, "seed": 18,
        "swaps": {"Bush0": "bush", "Bush1": "bush", "Bush2": "bush"}},
    9: {"hills": 11, "seed": 19,
        "carve": [{"rect": (-FAR, FAR, 5.5, 14.5), "depth": 2.2, "edge": 1.5}],
        "open": [(-FAR, FAR, 2.0, 18.0)],
        "reeds": [(-30, 30, 3.0, 17.0)],
        "water": [((-FAR, -30, 4.0, 16.0), -0.25), ((30, FAR, 4.0, 16.0), -0.25)]},
    10: {"hills": 10, "seed": 20},
    11: {"hills": 12, "seed": 21,
         "carve": [{"rect": (-12.5, -11.5, -10.5, -9.5), "depth": 5.0, "edge": 1.3}],
         "ring": [(-12, -10, 2.2)]},
    12: {"hills": 10, "seed": 22},
    13: {"hills": 12, "seed": 23,
         "carve": [{"rect": (14.0, 48.0, -FAR, FAR), "depth": 14.0, "edge": 2.5}],
         "raise": [{"rect": (-31, -23.3, -26, 14), "height": 5.0, "edge": 1.0}],
         "open": [(12.0, 50.0, -FAR, FAR)],
         "edges": [((12.6, -28), (12.6, 28))],
         "swaps": {"RockWall": "cliffs", "Boulder": "rock"}},
    14: {"hills": 5, "seed": 24, "rise": 55,
         "reeds": [(-7, 7, -20, -12), (-7, 7, -8, 0)],
         "swaps": {"Boulder": "rock"}},
    15: {"hills": 14, "seed": 25,
         "carve": [{"rect": (15.5, 32.0, -FAR, FAR), "depth": 12.0, "edge": 2.5}],
         "open": [(13.0, 34.0, -FAR, FAR)],
         "edges": [((13.6, -46), (13.6, 46))],
         "swaps": {"Trail/Tree1": "pine", "Trail/Tree2": "pine", "Trail/Tree3": "pine", "Trail/Tree4": "pine",
                   "Trail/Rock1": "rock", "Trail/Rock2": "rock", "Trail/FallenLog": "log"}},
    16: {"hills": 13, "seed": 26,
         "reeds": [(-21.5, -14.5, -45.5, -12.5)]},
}
