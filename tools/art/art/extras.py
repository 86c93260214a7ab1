"""The title, the fireplace flames and the help pictures."""
from . import icons
from . import palette as P
from .lettering import word
from .svg import Svg

# (outer height, middle height, sway) per flame frame: a flicker loop of five.
FLAMES = [(1.0, 1.0, 0), (0.92, 1.08, 4), (1.06, 0.94, -3), (0.96, 1.02, -5), (1.03, 0.9, 3)]


def flame(index):
    outer, middle, sway = FLAMES[index]
    s = Svg(96, 96)
    s.ellipse(48, 74, 44, 22, fill=s.radial([(0, "#ffd36b", 0.8), (1, "#ff8c2b", 0)]))
    top = 86 - 78 * outer
    s.path(f"M{48 + sway} {top} C{62 + sway} {top + 22} 74 40 70 62 C68 78 58 86 48 86 "
           f"C38 86 28 78 26 62 C24 44 {40 + sway} {top + 28} {48 + sway} {top} Z",
           fill="#ff7a1a")
    mid = 80 - 46 * middle
    s.path(f"M{48 + sway / 2} {mid} C{56 + sway / 2} {mid + 12} 62 54 60 66 C58 76 54 80 48 80 "
           f"C42 80 38 76 36 66 C35 56 {44 + sway / 2} {mid + 16} {48 + sway / 2} {mid} Z",
           fill="#ffc53d")
    s.path("M48 58 C52 63 54 67 53 72 C52 76 50 78 48 78 C46 78 44 76 43 72 C42 67 46 63 48 58 Z",
           fill="#fff3c4")
    return s


def title():
    """The game's title mark: a glass being filled from a bottle and the game's name, on a warm
    badge."""
    s = Svg(560, 360)
    s.ellipse(280, 330, 230, 24, fill="#000", opacity=0.12)
    s.rect(30, 40, 500, 270, rx=80, fill=P.ACCENT_DARK)
    s.rect(30, 30, 500, 270, rx=80, fill=s.linear([(0, P.ACCENT_LIGHT), (1, P.ACCENT)]),
           stroke=P.WHITE, stroke_width=10)
    s.begin(transform="translate(280 40) rotate(110) scale(0.9)")
    s.path("M40 6 H60 V16 Q60 20 62 24 C76 36 80 46 80 60 V126 Q80 136 70 136 H30 "
           "Q20 136 20 126 V60 C20 46 24 36 38 24 Q40 20 40 16 Z", fill=P.TEAL, stroke=P.WHITE,
           stroke_width=6, stroke_linejoin="round")
    s.rect(26, 70, 48, 36, rx=6, fill=P.CREAM)
    s.end()
    s.path("M266 94 C300 110 326 150 336 214", fill="none", stroke=P.WHITE, stroke_width=14,
           stroke_linecap="round")
    s.path("M300 150 H450 L434 270 Q432 284 418 284 H332 Q318 284 316 270 Z", fill=P.WHITE,
           opacity=0.35)
    s.path("M306 196 Q375 180 444 196 L434 270 Q432 284 418 284 H332 Q318 284 316 270 Z",
           fill=s.linear([(0, "#7fe3ff"), (1, "#2fa8e0")]))
    s.path("M300 150 H450 L434 270 Q432 284 418 284 H332 Q318 284 316 270 Z", fill="none",
           stroke=P.WHITE, stroke_width=10, stroke_linejoin="round")
    s.line(306, 176, 444, 176, stroke=P.RED, stroke_width=6, stroke_linecap="round")
    for x, y, r in ((360, 240, 8), (390, 224, 6), (404, 256, 5)):
        s.circle(x, y, r, fill=P.WHITE, opacity=0.8)
    # The game's name, a proper name the same in every language, lettered under the bottle.
    name, _ = word("Sorvela", 172, 262, 64)
    s.path(name, fill="none", stroke=P.ACCENT_DARK, stroke_width=12, stroke_linejoin="round",
           transform="translate(0 5)")
    s.path(name, fill="none", stroke=P.ACCENT_DARK, stroke_width=12, stroke_linejoin="round")
    s.path(name, fill=P.WHITE)
    for x, y in ((470, 90), (484, 262)):
        s.poly([(x, y - 16), (x + 5, y - 5), (x + 16, y), (x + 5, y + 5), (x, y + 16),
                (x - 5, y + 5), (x - 16, y), (x - 5, y - 5)], fill=P.GOLD_LIGHT)
    return s


def rays(size, rays=12):
    """Soft gold rays round a glow: what a gift or a new drink stands on."""
    import math
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c, fill=s.radial([(0, P.GOLD_LIGHT, 0.9), (0.45, P.GOLD_LIGHT, 0.45),
                                     (1, P.GOLD_LIGHT, 0)]))
    half = math.pi / rays / 2
    for i in range(rays):
        a = 2 * math.pi * i / rays
        points = [(c, c)]
        for b in (a - half, a + half):
            points.append((c + math.cos(b) * c * 0.98, c + math.sin(b) * c * 0.98))
        s.poly(points, fill=P.GOLD, opacity=0.22)
    return s


def help_glass(fill_level, line=None, spill=False, finger=None, label=None, dome=False,
               sparkle=False):
    """A help picture: a glass with the drink at `fill_level` (0..1 of its height); `dome`
    rounds the drink a little over the rim (within the perfect band), `spill` runs it over."""
    s = Svg(300, 300)
    s.rect(0, 0, 300, 300, rx=30, fill=P.CREAM)
    top, bottom, left, right = 60, 250, 90, 210
    height = bottom - top
    level = bottom - height * min(fill_level, 1.0)
    s.rect(left, level, right - left, bottom - level, fill=P.ACCENT)
    if dome:
        s.path(f"M{left} {top} Q{(left + right) / 2} {top - 26} {right} {top} Z", fill=P.ACCENT)
    if spill:
        s.path(f"M{left} {top} Q{left - 10} {top - 24} {left + 20} {top - 24} H{right - 20} "
               f"Q{right + 10} {top - 24} {right} {top} Z", fill=P.ACCENT)
        s.path(f"M{right} {top} Q{right + 24} {top + 10} {right + 22} {bottom}", fill="none",
               stroke=P.ACCENT, stroke_width=12, stroke_linecap="round")
    if sparkle:
        for x, y, r in ((62, 70, 14), (238, 120, 10), (56, 150, 8)):
            s.poly([(x, y - r), (x + r / 3, y - r / 3), (x + r, y), (x + r / 3, y + r / 3),
                    (x, y + r), (x - r / 3, y + r / 3), (x - r, y), (x - r / 3, y - r / 3)],
                   fill=P.GOLD)
    if line is not None:
        y = bottom - height * line
        s.line(left - 14, y, right + 14, y, stroke=P.RED, stroke_width=6, stroke_linecap="round")
    s.path(f"M{left} {top} V{bottom} H{right} V{top}", fill="none", stroke=P.INK,
           stroke_width=8, stroke_linejoin="round", opacity=0.8)
    s.line(left + 16, top + 20, left + 16, bottom - 20, stroke=P.WHITE, stroke_width=8,
           stroke_linecap="round", opacity=0.7)
    if finger == "hold":
        s.circle(70, 250, 30, fill=P.ACCENT_LIGHT, opacity=0.5)
        s.circle(70, 250, 18, fill=P.ACCENT_LIGHT, opacity=0.8)
    elif finger == "release":
        s.path("M50 250 A28 28 0 0 1 90 250", fill="none", stroke=P.ACCENT_LIGHT,
               stroke_width=6, stroke_linecap="round")
        s.path("M40 270 A40 40 0 0 1 100 270", fill="none", stroke=P.ACCENT_LIGHT,
               stroke_width=6, stroke_linecap="round", opacity=0.6)
    if label:
        colour = {"perfect": P.GOLD_DARK, "great": P.GREEN, "good": P.TEAL,
                  "bad": P.RED}[label]
        s.circle(250, 50, 32, fill=colour, stroke=P.WHITE, stroke_width=5)
        d, _ = word({"perfect": "3", "great": "2", "good": "1", "bad": "0"}[label], 250, 64, 40)
        s.path(d, fill=P.WHITE)
    return s


def frames():
    out = {("common/christmas", f"fireplace_{i + 1}"): flame(i) for i in range(5)}
    out[("common/common", "title_en")] = title()
    out[("common/common", "gift_rays")] = rays(360)
    helps = {
        "help_hold": help_glass(0.45, finger="hold"),
        "help_release": help_glass(0.7, finger="release"),
        # The verdict rule, one case a picture, badge = points: more than a little over the
        # rim spills (bad); from the rim to a little over it is perfect; just under it great;
        # between the red line and that, good.
        "help_above": help_glass(1.0, line=0.7, spill=True, label="bad"),
        "help_full": help_glass(1.0, line=0.7, label="perfect"),
        "help_good": help_glass(0.78, line=0.7, label="good"),
        "help_great": help_glass(0.96, line=0.7, label="great"),
        "help_perfect": help_glass(1.0, line=0.7, label="perfect", dome=True, sparkle=True),
        "help_surface": help_glass(1.0, line=0.7, label="perfect", dome=True),
    }
    out.update({("help/help", name): picture for name, picture in helps.items()})
    hand = Svg(120, 120)
    icons.draw_heart(hand, 60, 60, 100, 90)
    out[("help/help", "help_heart")] = hand
    return out
