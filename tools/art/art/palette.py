"""The one palette every picture draws from."""

# Warm neutrals: panels, cards, outlines and dark ink.
CREAM = "#fff6e4"
CREAM_DARK = "#f3dfbd"
SAND = "#e9c892"
BROWN = "#8a5a35"
INK = "#5a3a22"
WHITE = "#ffffff"

# Primary buttons.
ACCENT = "#ff8a3d"
ACCENT_LIGHT = "#ffb067"
ACCENT_DARK = "#d4602a"

# Coins.
GOLD = "#ffcc3a"
GOLD_LIGHT = "#ffe98a"
GOLD_DARK = "#d98f12"

# Energy and hearts.
HEART = "#ff4d6a"
HEART_LIGHT = "#ff8aa0"
HEART_DARK = "#c22a48"

# Secondary and state colours.
TEAL = "#35b6a6"
TEAL_DARK = "#21877b"
GREEN = "#6cc24a"
GREEN_DARK = "#46912d"
RED = "#e84a3c"
BLUE = "#4fa3e0"
BLUE_DARK = "#2f78b3"
GREY = "#c7beb4"
GREY_DARK = "#968b80"
GREY_LIGHT = "#e6e0d9"
SHADOW = "#000000"


def rgb(colour):
    """'#rrggbb' for an (r, g, b) tuple."""
    return "#%02x%02x%02x" % colour


def mix(a, b, t):
    """Colour a moved a share t towards colour b (both '#rrggbb')."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def darker(colour, t=0.25):
    return mix(colour, "#000000", t)


def lighter(colour, t=0.35):
    return mix(colour, "#ffffff", t)


def grey_of(colour):
    """The colour as a warm grey of the same lightness (locked and disabled looks)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    level = (r * 299 + g * 587 + b * 114) / 1000 / 255
    return mix("#6e655d", "#e6e0d9", level)
