"""The drinks' containers: shop bottles, storehouse pot buttons and their locked forms."""
from . import icons
from . import palette as P
from .catalog import DRINKS
from .lettering import word
from .svg import Svg

# Container outlines in a 100 x 140 box (mouth at the top, standing on y = 136).
SHAPES = {
    "bottle": "M40 6 H60 V16 Q60 20 62 24 C76 36 80 46 80 60 V126 Q80 136 70 136 H30 "
              "Q20 136 20 126 V60 C20 46 24 36 38 24 Q40 20 40 16 Z",
    "wine": "M43 4 H57 V44 C57 52 78 58 78 76 V128 Q78 136 70 136 H30 Q22 136 22 128 V76 "
            "C22 58 43 52 43 44 Z",
    "can": "M26 14 Q26 8 34 8 H66 Q74 8 74 14 L78 22 V124 L74 132 Q74 136 66 136 H34 "
           "Q26 136 26 132 L22 124 V22 Z",
    "carton": "M22 40 L34 14 H66 L78 40 V130 Q78 136 72 136 H28 Q22 136 22 130 Z",
    "mug": "M18 40 H74 V118 Q74 136 56 136 H36 Q18 136 18 118 Z",
    "teapot": "M30 52 Q30 40 50 40 Q70 40 70 52 C88 58 90 76 88 96 Q86 136 50 136 "
              "Q14 136 12 96 C10 76 12 58 30 52 Z",
    "flask": "M40 8 H60 V48 L84 118 Q88 136 70 136 H30 Q12 136 16 118 L40 48 Z",
    "jerrycan": "M20 30 L36 14 H80 Q86 14 86 20 V128 Q86 136 78 136 H26 Q18 136 18 128 V34 Z",
    "snowman": "M50 8 A22 22 0 0 1 66 46 A36 36 0 1 1 34 46 A22 22 0 0 1 50 8 Z",
}

CONTAINER = {
    "cola": "bottle", "veg_juice": "carton", "orange_juice": "bottle", "soda": "can",
    "redbull": "can", "milk": "carton", "red_wine": "wine", "water": "bottle", "soy": "bottle",
    "coffee": "mug", "bohea": "teapot", "green_tea": "teapot", "urine": "flask",
    "chemical": "flask", "gasoline": "jerrycan", "mouthwash": "bottle", "sauce": "bottle",
    "champagne": "wine", "hot_chocolate": "mug", "snow_man": "snowman",
}

# Caps and extras drawn over the outline, per container.
CAPS = {
    "bottle": [("rect", 37, 0, 26, 10, 3)],
    "wine": [("rect", 40, 0, 20, 14, 3)],
    "carton": [("rect", 34, 6, 32, 10, 2)],
    "flask": [("rect", 36, 2, 28, 9, 3)],
    "jerrycan": [("rect", 20, 16, 18, 10, 3)],
}


def _drink_fill(s, colour, shape):
    base = P.rgb(colour)
    if shape in ("carton", "can", "jerrycan"):
        # Opaque packs take a printed look: light body, the drink's colour on the band.
        return s.linear([(0, P.lighter(base, 0.55)), (1, P.lighter(base, 0.35))], x2=1, y2=0)
    return s.linear([(0, P.lighter(base, 0.25)), (0.45, base), (1, P.darker(base, 0.25))],
                    x2=1, y2=0)


def draw_container(s, key, colour, x, y, scale, locked=False):
    """The drink's container, its 100 x 140 box placed at (x, y) and scaled."""
    shape = CONTAINER[key]
    outline = SHAPES[shape]
    base = P.rgb(colour)
    s.begin(transform=f"translate({x} {y}) scale({scale:.4f})")
    s.ellipse(50, 138, 34, 5, fill="#000", opacity=0.15)
    if locked:
        s.path(outline, fill=P.GREY_DARK, stroke=P.GREY_LIGHT, stroke_width=4,
               stroke_linejoin="round")
        s.end()
        return
    ink = P.darker(base, 0.45) if sum(colour) > 600 else P.WHITE
    rim = P.SAND if sum(colour) > 700 else P.WHITE
    s.path(outline, fill=_drink_fill(s, colour, shape), stroke=rim, stroke_width=4,
           stroke_linejoin="round")
    if shape in ("mug", "teapot"):
        s.path("M74 58 C96 58 96 100 74 100" if shape == "mug" else "M86 64 C104 66 100 96 86 96",
               fill="none", stroke=P.WHITE, stroke_width=8, stroke_linecap="round")
        if shape == "teapot":
            s.path("M14 78 C2 72 0 60 -4 50", fill="none", stroke=P.WHITE, stroke_width=9,
                   stroke_linecap="round")
            s.circle(50, 36, 6, fill=P.WHITE)
        s.ellipse(46, 44, 26 if shape == "mug" else 18, 5, fill=P.darker(base, 0.2))
    for kind, cx, cy, w, h, r in CAPS.get(shape, []):
        s.rect(cx, cy, w, h, rx=r, fill=P.darker(base, 0.35) if shape != "carton" else P.WHITE)
    if shape == "snowman":
        s.circle(43, 24, 3, fill=P.INK)
        s.circle(57, 24, 3, fill=P.INK)
        s.poly([(50, 28), (64, 32), (50, 33)], fill=P.ACCENT)
        s.rect(30, 44, 40, 8, rx=4, fill=P.RED)
        s.rect(58, 46, 8, 22, rx=3, fill=P.RED)
        for by in (72, 88, 104):
            s.circle(50, by, 3.5, fill=P.INK)
    else:
        # The label band with a drop in the drink's colour.
        band_y, band_h = (70, 40) if shape not in ("mug", "teapot", "flask") else (80, 30)
        band_fill = base if shape in ("carton", "can", "jerrycan") else P.CREAM
        s.rect(24 if shape != "flask" else 26, band_y, 52 if shape != "flask" else 48, band_h,
               rx=6, fill=band_fill, opacity=0.95)
        drop = P.WHITE if band_fill == base else base
        cy = band_y + band_h / 2
        s.path(f"M50 {cy - 13} C58 {cy - 2} 60 {cy + 2} 60 {cy + 5} A10 10 0 0 1 40 {cy + 5} "
               f"C40 {cy + 2} 42 {cy - 2} 50 {cy - 13} Z", fill=drop,
               stroke=ink if drop == P.WHITE and sum(colour) > 600 else None, stroke_width=2)
    # Glass shine.
    s.path("M30 62 V118" if shape != "teapot" else "M24 76 Q22 96 30 116", fill="none",
           stroke=P.WHITE, stroke_width=6, stroke_linecap="round", opacity=0.55)
    s.end()


def card(s, w, h, locked):
    face = P.GREY_LIGHT if locked else P.CREAM
    edge = P.GREY if locked else P.SAND
    s.rect(4, 10, w - 8, h - 12, rx=26, fill="#000", opacity=0.12)
    s.rect(4, 4, w - 8, h - 10, rx=26, fill=edge)
    s.rect(10, 10, w - 20, h - 22, rx=20,
           fill=s.linear([(0, P.WHITE), (1, face)]))


def pot_button(key, colour, locked):
    s = Svg(160, 200)
    card(s, 160, 200, locked)
    draw_container(s, key, colour, 28, 30, 1.04, locked)
    return s


def shop_bottle(key, colour):
    s = Svg(220, 300)
    s.ellipse(110, 286, 80, 12, fill="#000", opacity=0.12)
    draw_container(s, key, colour, 20, 4, 1.8 * 0.99)
    return s


def mystery(s, x, y, scale):
    s.begin(transform=f"translate({x} {y}) scale({scale:.4f})")
    s.ellipse(50, 138, 34, 5, fill="#000", opacity=0.15)
    s.path(SHAPES["bottle"], fill=s.linear([(0, "#6b5a8e"), (1, "#3e3358")], x2=1, y2=0),
           stroke=P.WHITE, stroke_width=4, stroke_linejoin="round")
    s.rect(37, 0, 26, 10, rx=3, fill="#2c2440")
    d, _ = word("?", 50, 116, 64)
    s.path(d, fill=P.GOLD)
    for sx, sy, r in ((24, 40, 3), (74, 56, 2.5), (70, 30, 2)):
        s.circle(sx, sy, r, fill=P.GOLD_LIGHT)
    s.end()


def frames():
    folder = "pot/pot"
    out = {}
    for key, colour, _ in DRINKS:
        out[(folder, f"btn_pot_{key}")] = pot_button(key, colour, False)
        out[(folder, f"btn_pot_{key}_locked")] = pot_button(key, colour, True)
        out[(folder, f"pot_{key}")] = shop_bottle(key, colour)
    unknown = Svg(160, 200)
    card(unknown, 160, 200, True)
    mystery(unknown, 28, 30, 1.04)
    out[(folder, "btn_pot_unknown")] = unknown
    big = Svg(220, 300)
    big.ellipse(110, 286, 80, 12, fill="#000", opacity=0.12)
    mystery(big, 20, 4, 1.78)
    out[(folder, "pot_unknown")] = big
    out[(folder, "icon_new_l")] = icons.new_tag(120, 56, word)
    out[(folder, "icon_new_s")] = icons.new_tag(76, 36, word)
    return out
