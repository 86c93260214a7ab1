"""The drinks and places the pictures are made for, in catalog order."""

# name_key, drink colour (r, g, b), place
DRINKS = [
    ("cola", (101, 0, 0), "beach"),
    ("veg_juice", (0, 101, 26), "field"),
    ("orange_juice", (255, 156, 0), "spring"),
    ("soda", (221, 255, 255), "beach"),
    ("redbull", (255, 210, 0), "office"),
    ("milk", (255, 255, 255), "pasture"),
    ("red_wine", (92, 0, 38), "bar"),
    ("water", (30, 185, 229), "alps"),
    ("soy", (26, 0, 0), "kitchen"),
    ("coffee", (52, 26, 3), "cafe"),
    ("bohea", (126, 43, 13), "veranda"),
    ("green_tea", (83, 118, 0), "courtyard"),
    ("urine", (255, 252, 33), "hospital"),
    ("chemical", (255, 100, 220), "hospital"),
    ("gasoline", (255, 200, 68), "hospital"),
    ("mouthwash", (81, 233, 207), "hospital"),
    ("sauce", (255, 48, 57), "kitchen"),
    ("champagne", (255, 177, 13), "party"),
    ("hot_chocolate", (84, 28, 16), "christmas"),
    ("snow_man", (255, 255, 255), "snow"),
]

PLACES = ["beach", "field", "spring", "office", "pasture", "bar", "alps", "kitchen", "cafe",
          "veranda", "courtyard", "hospital", "party", "christmas", "snow"]

# Places whose tray lives in the seasonal atlas.
SEASONAL_PLACES = {"party", "christmas", "snow"}


def drink_keys():
    return [key for key, _, _ in DRINKS]
