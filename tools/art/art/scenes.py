"""Backgrounds (960 x 1280) and trays (960 x 180), one per place.

Every scene keeps the top 150 px calm for the HUD and ends in a plain surface from y = 960
down, where the tray and the glasses stand; the scenery sits between.
"""
import math
import random

from . import palette as P
from .svg import Svg

W, H = 960, 1280
GROUND = 960


def sky(s, top, bottom):
    s.rect(0, 0, W, H, fill=s.linear([(0, top), (1, bottom)]))


def sun(s, x, y, r, colour="#fff2b0"):
    s.circle(x, y, r * 1.8, fill=s.radial([(0, colour, 0.6), (1, colour, 0)]))
    s.circle(x, y, r, fill=colour)


def cloud(s, x, y, k=1.0, colour=P.WHITE, opacity=0.9):
    for dx, dy, r in ((0, 0, 40), (45, -18, 50), (95, 0, 40), (48, 12, 42)):
        s.circle(x + dx * k, y + dy * k, r * k, fill=colour, opacity=opacity)


def hills(s, base, height, colour, seed, bumps=4):
    rnd = random.Random(seed)
    d = f"M0 {H} V{base}"
    step = W / bumps
    for i in range(bumps):
        peak = base - height * (0.6 + 0.4 * rnd.random())
        d += f" Q{step * i + step / 2} {peak - height * 0.3} {step * (i + 1)} {base - height * 0.3 * rnd.random()}"
    d += f" V{H} Z"
    s.path(d, fill=colour)


def mountains(s, base, colour, snow_cap, seed):
    rnd = random.Random(seed)
    x = -80
    while x < W:
        w = 260 + rnd.random() * 200
        h = 260 + rnd.random() * 200
        s.poly([(x, base), (x + w / 2, base - h), (x + w, base)], fill=colour)
        if snow_cap:
            s.poly([(x + w / 2 - w * 0.12, base - h * 0.76), (x + w / 2, base - h),
                    (x + w / 2 + w * 0.12, base - h * 0.76), (x + w / 2 + w * 0.04, base - h * 0.72),
                    (x + w / 2 - w * 0.03, base - h * 0.78)], fill=P.WHITE)
        x += w * 0.7


def tree(s, x, y, k, leaf=P.GREEN, trunk=P.BROWN):
    s.rect(x - 8 * k, y - 60 * k, 16 * k, 60 * k, rx=4 * k, fill=trunk)
    s.circle(x, y - 90 * k, 46 * k, fill=leaf)
    s.circle(x - 30 * k, y - 66 * k, 32 * k, fill=P.darker(leaf, 0.1))
    s.circle(x + 30 * k, y - 66 * k, 32 * k, fill=P.darker(leaf, 0.05))


def wall(s, colour, stripe=None):
    s.rect(0, 0, W, H, fill=s.linear([(0, P.lighter(colour, 0.15)), (1, colour)]))
    if stripe:
        for x in range(0, W, 80):
            s.rect(x, 0, 40, GROUND, fill=stripe, opacity=0.35)


def window(s, x, y, w, h, view_top="#bfe6ff", view_bottom="#eaf7ff", frame=P.WHITE):
    s.rect(x - 12, y - 12, w + 24, h + 24, rx=12, fill=frame)
    s.rect(x, y, w, h, rx=6, fill=s.linear([(0, view_top), (1, view_bottom)]))
    s.rect(x + w / 2 - 5, y, 10, h, fill=frame)
    s.rect(x, y + h / 2 - 5, w, 10, fill=frame)


def shelf(s, x, y, w, colour=P.BROWN, items=()):
    s.rect(x, y, w, 16, rx=4, fill=colour)
    s.rect(x + 10, y + 16, w - 20, 6, fill=P.darker(colour, 0.3), opacity=0.5)
    cx = x + 30
    for kind, c in items:
        if kind == "jar":
            s.rect(cx, y - 60, 44, 60, rx=10, fill=c)
            s.rect(cx + 4, y - 70, 36, 12, rx=4, fill=P.darker(c, 0.3))
            cx += 64
        elif kind == "bottle":
            s.rect(cx + 10, y - 96, 16, 30, rx=4, fill=c)
            s.rect(cx, y - 70, 36, 70, rx=10, fill=c)
            cx += 54
        elif kind == "plant":
            s.rect(cx, y - 40, 44, 40, rx=6, fill=P.ACCENT_DARK)
            for a in (-30, 0, 30):
                s.ellipse(cx + 22, y - 70, 12, 32, fill=P.GREEN,
                          transform=f"rotate({a} {cx + 22} {y - 44})")
            cx += 66
        elif kind == "book":
            for i, bc in enumerate((P.RED, P.TEAL, P.GOLD, P.BLUE)):
                s.rect(cx + i * 18, y - 70 + (i % 2) * 10, 16, 70 - (i % 2) * 10, rx=2, fill=bc)
            cx += 90


def counter(s, top, colour, edge=None):
    """The surface the glasses stand on: plain, from `top` to the bottom."""
    s.rect(0, top, W, H - top, fill=s.linear([(0, P.lighter(colour, 0.12)), (1, colour)]))
    s.rect(0, top, W, 14, fill=edge or P.darker(colour, 0.18))


def garland(s, y, colours, seed):
    rnd = random.Random(seed)
    s.path(f"M0 {y} Q{W / 4} {y + 60} {W / 2} {y} Q{3 * W / 4} {y + 60} {W} {y}", fill="none",
           stroke=P.INK, stroke_width=3, opacity=0.6)
    for i in range(16):
        x = 30 + i * 60
        t = (x % (W / 2)) / (W / 2)
        yy = y + 60 * 2 * t * (1 - t) * 1.0
        c = colours[rnd.randrange(len(colours))]
        s.poly([(x - 18, yy), (x + 18, yy), (x, yy + 40)], fill=c)


def fireplace(s, cx, cy):
    """The hearth: its opening centred on (cx, cy), where the flames are drawn in code."""
    s.rect(cx - 170, cy - 170, 340, 280, rx=10, fill="#b5533c")
    for row in range(7):
        for col in range(6):
            off = 28 if row % 2 else 0
            s.rect(cx - 166 + col * 56 + off - 28, cy - 166 + row * 40, 52, 36, rx=4,
                   fill="#c4644a")
    s.rect(cx - 200, cy - 200, 400, 36, rx=8, fill=P.CREAM_DARK)
    s.path(f"M{cx - 100} {cy + 100} V{cy - 40} A100 80 0 0 1 {cx + 100} {cy - 40} V{cy + 100} Z",
           fill="#2a1710")
    s.ellipse(cx, cy + 80, 90, 20, fill="#ff9a3c", opacity=0.5)
    for dx in (-40, 0, 40):
        s.rect(cx + dx - 30, cy + 70, 60, 18, rx=9, fill="#6b3b22",
               transform=f"rotate({dx / 4} {cx + dx} {cy + 79})")


def stocking(s, x, y, colour):
    s.path(f"M{x} {y} H{x + 40} V{y + 60} Q{x + 40} {y + 80} {x + 60} {y + 90} Q{x + 70} {y + 110} "
           f"{x + 40} {y + 110} H{x + 20} Q{x} {y + 110} {x} {y + 80} Z", fill=colour)
    s.rect(x - 4, y - 6, 48, 20, rx=6, fill=P.WHITE)


def snowflakes(s, seed, count=60):
    rnd = random.Random(seed)
    for _ in range(count):
        s.circle(rnd.random() * W, 150 + rnd.random() * 800, 3 + rnd.random() * 6,
                 fill=P.WHITE, opacity=0.8)


def scene(place):
    s = Svg(W, H)
    rnd = random.Random(place)
    if place == "beach":
        sky(s, "#7fd0f5", "#d8f3ff")
        sun(s, 760, 260, 70)
        cloud(s, 120, 300, 0.9)
        s.rect(0, 600, W, 360, fill=s.linear([(0, "#3cb7d8"), (1, "#1f8fb8")]))
        for y in (650, 720, 800, 880):
            s.path(f"M0 {y} " + " ".join(f"q30 -12 60 0" for _ in range(16)), fill="none",
                   stroke=P.WHITE, stroke_width=4, opacity=0.5)
        s.path(f"M680 960 Q700 720 780 520", fill="none", stroke=P.BROWN, stroke_width=26,
               stroke_linecap="round")
        for a in (-60, -20, 20, 60, 100):
            s.ellipse(780, 520, 120, 26, fill=P.GREEN, transform=f"rotate({a} 780 520)")
        counter(s, GROUND, "#f3d9a0", "#e6c27a")
    elif place in ("field", "spring", "pasture"):
        top, bottom = {"field": ("#9fd8f7", "#e9f8ff"), "spring": ("#ffd8b0", "#fff4dc"),
                       "pasture": ("#a8dcf5", "#effaff")}[place]
        sky(s, top, bottom)
        sun(s, 200 if place != "spring" else 720, 300, 64)
        cloud(s, 560, 260, 1.0)
        cloud(s, 80, 420, 0.7)
        hills(s, 720, 180, "#9ccf6c", place, 3)
        hills(s, 800, 120, "#7fbf52", place + "2", 4)
        if place == "field":
            for i in range(9):
                s.rect(i * 110 - 10, 820, 60, 140, fill="#e6c35a", opacity=0.8,
                       transform=f"skewX(-10)")
        if place == "spring":
            for i in range(14):
                x, y = rnd.random() * W, 780 + rnd.random() * 160
                s.circle(x, y, 10, fill=rnd.choice([P.HEART_LIGHT, P.GOLD_LIGHT, P.WHITE]))
            tree(s, 820, 820, 1.6, leaf="#ffb3c6")
        if place == "pasture":
            s.path("M0 860 H960", stroke=P.BROWN, stroke_width=8)
            for x in range(40, W, 120):
                s.rect(x, 800, 14, 120, rx=4, fill=P.BROWN)
            s.ellipse(760, 760, 70, 40, fill=P.WHITE)
            s.circle(820, 730, 28, fill=P.WHITE)
            s.ellipse(740, 752, 20, 14, fill=P.INK)
            for lx in (715, 800):
                s.rect(lx, 790, 12, 40, rx=4, fill=P.INK)
        counter(s, GROUND, {"field": "#c79a5b", "spring": "#e2b27a",
                            "pasture": "#b98a52"}[place])
    elif place == "alps":
        sky(s, "#8ccaf0", "#e2f4ff")
        mountains(s, 820, "#8fa8c8", True, "alps")
        mountains(s, 880, "#7391b8", True, "alps2")
        hills(s, 900, 80, "#9ccf6c", "alps3", 3)
        tree(s, 120, 900, 1.0, leaf="#3f8f4f")
        counter(s, GROUND, "#c9b79c")
    elif place == "snow":
        sky(s, "#9cc4e6", "#e8f2fb")
        mountains(s, 840, "#c8d8ea", True, "snow")
        hills(s, 900, 120, P.WHITE, "snow2", 3)
        for x in (120, 820):
            s.poly([(x, 640), (x - 70, 860), (x + 70, 860)], fill="#3f7f5f")
            s.poly([(x, 600), (x - 50, 760), (x + 50, 760)], fill="#4f9f72")
        snowflakes(s, "snow")
        counter(s, GROUND, "#e8f0f8", "#c8d8ea")
    elif place in ("veranda", "courtyard"):
        sky(s, "#ffe0b8", "#fff6e4") if place == "veranda" else sky(s, "#b8e2f2", "#f2fbff")
        hills(s, 760, 140, "#8ec46a", place, 3)
        if place == "veranda":
            for x in range(0, W + 1, 160):
                s.rect(x - 16, 0, 32, GROUND, fill="#f6e7cf")
            s.rect(0, 0, W, 90, fill="#c98e63")
            s.path(" ".join(f"M{x} 860 V960" for x in range(20, W, 40)), stroke="#f6e7cf",
                   stroke_width=14)
            s.rect(0, 850, W, 18, fill="#f6e7cf")
        else:
            s.rect(0, 560, W, 400, fill="#e8d6b8")
            for x in range(0, W, 96):
                for y in range(560, 960, 48):
                    s.rect(x + (48 if (y // 48) % 2 else 0), y, 92, 44, rx=4, fill="#dcc7a4")
            tree(s, 160, 820, 1.4, leaf="#6fae47")
            s.ellipse(780, 880, 120, 30, fill="#9a6a44")
            s.ellipse(780, 860, 100, 20, fill="#6fb7e0")
        counter(s, GROUND, "#a97a52")
    else:
        indoor(s, place, rnd)
    s.rect(0, 0, W, 150, fill=s.linear([(0, P.WHITE, 0.25), (1, P.WHITE, 0)]))
    return s


def indoor(s, place, rnd):
    if place == "office":
        wall(s, "#dfe7ee")
        window(s, 120, 220, 300, 360, "#9fd3f5", "#dff2ff")
        for i, (x, h) in enumerate(((150, 200), (230, 280), (320, 180))):
            s.rect(x, 580 - h, 60, h, fill="#b8cbe0")
        shelf(s, 560, 480, 300, "#8fa3b8", [("book", 0), ("plant", 0), ("jar", P.BLUE)])
        s.rect(560, 620, 300, 200, rx=10, fill="#c8d6e2")
        counter(s, GROUND, "#9aa8b8")
    elif place == "bar":
        wall(s, "#5b2f3a", stripe="#6f3a48")
        for y in (360, 560):
            shelf(s, 80, y, 800, "#8a5a35", [("bottle", c) for c in
                                              (P.GREEN, P.GOLD, P.RED, "#7a3b8f", P.TEAL,
                                               P.ACCENT, P.GREEN, P.GOLD, P.RED, P.BLUE,
                                               P.GOLD, P.RED, P.TEAL, P.ACCENT)])
        for x in (200, 480, 760):
            s.path(f"M{x} 0 V150", stroke=P.INK, stroke_width=4)
            s.circle(x, 170, 26, fill=P.GOLD_LIGHT)
            s.circle(x, 170, 60, fill=P.GOLD_LIGHT, opacity=0.2)
        counter(s, GROUND, "#7a4a2e")
    elif place == "kitchen":
        wall(s, "#f6efe2")
        for x in range(0, W, 60):
            for y in range(600, GROUND, 60):
                s.rect(x + 2, y + 2, 56, 56, rx=4, fill="#e3f1ef")
        window(s, 560, 200, 280, 280)
        shelf(s, 80, 420, 380, P.BROWN, [("jar", P.RED), ("jar", P.GOLD), ("plant", 0),
                                          ("jar", P.GREEN)])
        s.rect(100, 180, 300, 140, rx=14, fill="#d6c2a8")
        counter(s, GROUND, "#d9c4a3")
    elif place == "cafe":
        wall(s, "#e9d3b8")
        s.rect(0, 0, W, 120, fill="#2f6b5a")
        s.path(" ".join(f"M{x} 120 q30 40 60 0" for x in range(0, W, 60)), fill="#2f6b5a")
        window(s, 560, 260, 300, 380, "#ffd9a8", "#fff1d8")
        s.rect(80, 260, 380, 260, rx=16, fill="#3b3b3b")
        s.rect(96, 276, 348, 228, rx=10, fill="#4a4a4a")
        for i in range(4):
            s.rect(120, 300 + i * 48, 150 + (i * 37) % 120, 14, rx=7, fill=P.WHITE,
                   opacity=0.7)
        shelf(s, 80, 720, 380, P.BROWN, [("jar", "#6b4226"), ("jar", "#8a5a35"),
                                          ("plant", 0)])
        counter(s, GROUND, "#8a5a35")
    elif place == "hospital":
        wall(s, "#e4f3f1")
        s.rect(0, 620, W, 340, fill="#cfe9e5")
        window(s, 100, 220, 300, 320)
        s.rect(560, 240, 240, 240, rx=30, fill=P.WHITE)
        s.rect(650, 280, 60, 160, rx=10, fill=P.RED)
        s.rect(600, 330, 160, 60, rx=10, fill=P.RED)
        shelf(s, 520, 640, 360, "#9cc7c1", [("bottle", P.TEAL), ("jar", P.WHITE),
                                             ("bottle", "#9b6bd6"), ("jar", P.GOLD_LIGHT)])
        counter(s, GROUND, "#b9d6d2")
    elif place == "party":
        wall(s, "#4b3a7a", stripe="#5b4a8e")
        garland(s, 150, [P.GOLD, P.HEART, P.TEAL, P.ACCENT], "party")
        for i in range(12):
            x, y = rnd.random() * W, 250 + rnd.random() * 500
            s.circle(x, y, 36, fill=rnd.choice([P.HEART, P.GOLD, P.TEAL, P.ACCENT]),
                     opacity=0.85)
            s.path(f"M{x} {y + 36} q10 40 -4 80", fill="none", stroke=P.WHITE,
                   stroke_width=2, opacity=0.6)
        for i in range(40):
            s.rect(rnd.random() * W, 200 + rnd.random() * 700, 10, 16, fill=rnd.choice(
                [P.GOLD_LIGHT, P.HEART_LIGHT, P.WHITE]), transform=None)
        counter(s, GROUND, "#6a4a3a")
    elif place == "christmas":
        wall(s, "#8a2f2f", stripe="#9a3a3a")
        fireplace(s, round(0.721 * W), round(H - 0.682 * H))
        garland(s, 150, ["#2f7f4f", P.GOLD, P.RED], "christmas")
        for x, c in ((560, P.RED), (820, "#2f7f4f")):
            stocking(s, x, 200, c)
        s.poly([(200, 280), (60, 760), (340, 760)], fill="#2f7f4f")
        s.poly([(200, 220), (100, 520), (300, 520)], fill="#3f9f62")
        s.rect(180, 760, 40, 60, fill=P.BROWN)
        for bx, by, c in ((150, 560, P.GOLD), (250, 620, P.RED), (200, 420, P.BLUE),
                          (120, 700, P.RED), (280, 700, P.GOLD)):
            s.circle(bx, by, 14, fill=c)
        s.poly([(200, 190), (212, 222), (244, 222), (218, 240), (228, 272), (200, 252),
                (172, 272), (182, 240), (156, 222), (188, 222)], fill=P.GOLD)
        counter(s, GROUND, "#6b3b22")


def tray(place):
    """The tray the glasses stand on, 960 x 180, even from side to side."""
    s = Svg(960, 180)
    colour = {"beach": "#c9e7f2", "field": "#a06b3c", "spring": "#f0c9a0", "office": "#7b8a9a",
              "pasture": "#8a5a35", "bar": "#4a2a1c", "alps": "#8c6a4a", "kitchen": "#f4f4f4",
              "cafe": "#5a3a22", "veranda": "#b07a4a", "courtyard": "#c2b7a4",
              "hospital": "#e6f2f0", "party": "#d4a017", "christmas": "#a33a2e",
              "snow": "#dbe8f5"}[place]
    s.rect(0, 30, 960, 150, fill="#000", opacity=0.1)
    s.rect(0, 20, 960, 140, fill=s.linear([(0, P.lighter(colour, 0.2)), (1, colour)]))
    s.rect(0, 20, 960, 14, fill=P.lighter(colour, 0.45))
    s.rect(0, 146, 960, 14, fill=P.darker(colour, 0.2))
    return s


def challenge_background():
    s = Svg(W, H)
    sky(s, "#ffcf8a", "#fff3dc")
    for i in range(16):
        a = math.radians(i * 22.5)
        s.poly([(W / 2, 620), (W / 2 + math.cos(a) * 1200, 620 + math.sin(a) * 1200),
                (W / 2 + math.cos(a + 0.2) * 1200, 620 + math.sin(a + 0.2) * 1200)],
               fill=P.WHITE, opacity=0.18)
    counter(s, GROUND + 60, "#e2a95f")
    return s


def textures():
    from .catalog import PLACES
    out = {f"bg/bg_{place}.svg": scene(place) for place in PLACES}
    out["bg/bg_clg.jpg.svg"] = challenge_background()
    return out


def frames():
    from .catalog import PLACES, SEASONAL_PLACES
    return {("common/christmas" if place in SEASONAL_PLACES else "common/common",
             f"tray_{place}"): tray(place) for place in PLACES}
