"""The drink shop's display stand and the storehouse's cabinet, shelves and festive dressing."""
from . import palette as P
from .svg import Svg

WOOD = "#b9794a"
WOOD_LIGHT = "#d9a06a"
WOOD_DARK = "#7d4a2a"


def sparkle(s, cx, cy, size, fill=P.GOLD):
    s.poly([(cx, cy - size), (cx + size / 3, cy - size / 3), (cx + size, cy),
            (cx + size / 3, cy + size / 3), (cx, cy + size), (cx - size / 3, cy + size / 3),
            (cx - size, cy), (cx - size / 3, cy - size / 3)], fill=fill)


def display_stand(w, h):
    """A round podium with a gold rim that the drawn bottle stands on."""
    s = Svg(w, h)
    cx = w / 2
    top_ry = h * 0.2
    top_y = top_ry + 4
    base_y = h - top_ry - 8
    s.ellipse(cx, h - top_ry - 2, w / 2 - 2, top_ry, fill="#000", opacity=0.14)
    s.path(f"M6 {top_y} V{base_y} A{cx - 6} {top_ry} 0 0 0 {w - 6} {base_y} V{top_y} Z",
           fill=s.linear([(0, P.ACCENT_DARK), (0.3, P.ACCENT), (0.7, P.ACCENT),
                          (1, P.ACCENT_DARK)], x2=1, y2=0))
    band = top_y + (base_y - top_y) * 0.45
    s.path(f"M6 {band} A{cx - 6} {top_ry} 0 0 0 {w - 6} {band}", fill="none",
           stroke=P.GOLD, stroke_width=8)
    s.ellipse(cx, top_y, cx - 6, top_ry, fill=s.linear([(0, P.GOLD_LIGHT), (1, P.GOLD)]),
              stroke=P.GOLD_DARK, stroke_width=4)
    s.ellipse(cx, top_y, cx - 26, top_ry - 8, fill=P.CREAM)
    for x in (0.2, 0.5, 0.8):
        s.circle(w * x, band + top_ry * (1 - abs(x - 0.5) * 1.2) - 2, 5, fill=P.GOLD_LIGHT)
    return s


def cabinet(w, h):
    """The storehouse's cabinet: a wooden frame with a crown round a warm plank back."""
    s = Svg(w, h)
    crown = 28
    s.rect(6, crown, w - 12, h - crown, rx=18, fill="#000", opacity=0.16)
    s.rect(6, crown - 6, w - 12, h - crown - 4, rx=18, fill=WOOD_DARK)
    s.rect(10, crown - 8, w - 20, h - crown - 6, rx=16, fill=WOOD)
    s.rect(28, crown + 14, w - 56, h - crown - 46, rx=8, fill=WOOD_DARK)
    s.rect(30, crown + 16, w - 60, h - crown - 50, rx=6,
           fill=s.linear([(0, "#f6dcb4"), (1, "#e8c594")]))
    for x in range(30 + 96, w - 30, 96):
        s.line(x, crown + 16, x, h - 34, stroke="#d9b180", stroke_width=3, opacity=0.7)
    s.rect(0, 4, w, crown, rx=10, fill=WOOD_DARK)
    s.rect(0, 0, w, crown - 4, rx=10, fill=s.linear([(0, WOOD_LIGHT), (1, WOOD)]))
    s.rect(24, 6, w - 48, 5, rx=2.5, fill=P.WHITE, opacity=0.3)
    for x in (22, w - 22):
        s.circle(x, crown / 2 - 2, 5, fill=P.GOLD)
    return s


def shelf_board(w, h):
    """A plank the pots stand on: a lit top edge, a front face and its shadow on the back."""
    s = Svg(w, h)
    s.rect(6, h - 10, w - 12, 10, rx=5, fill="#000", opacity=0.14)
    s.rect(0, 8, w, h - 14, rx=6, fill=WOOD_DARK)
    s.rect(0, 4, w, h - 16, rx=6, fill=s.linear([(0, WOOD_LIGHT), (1, WOOD)]))
    s.rect(0, 0, w, 8, rx=4, fill=P.lighter(WOOD_LIGHT, 0.3))
    for x in (w * 0.25, w * 0.75):
        s.circle(x, h * 0.5, 3, fill=WOOD_DARK, opacity=0.6)
    return s


def garland(w, h):
    """Green swags with baubles, hung across the top of the cabinet on the seasonal tab."""
    s = Svg(w, h)
    swags = 4
    span = w / swags
    sag = h * 0.45
    for i in range(swags):
        x0, x1 = i * span, (i + 1) * span
        s.path(f"M{x0 + 4} 14 Q{(x0 + x1) / 2} {14 + sag * 2} {x1 - 4} 14", fill="none",
               stroke="#2f7d3a", stroke_width=18, stroke_linecap="round")
        s.path(f"M{x0 + 4} 10 Q{(x0 + x1) / 2} {10 + sag * 2} {x1 - 4} 10", fill="none",
               stroke=P.GREEN, stroke_width=8, stroke_linecap="round", opacity=0.8)
    colours = [P.RED, P.GOLD, P.BLUE, P.RED]
    for i in range(swags):
        cx = (i + 0.5) * span
        cy = 14 + sag + 16
        s.line(cx, cy - 20, cx, cy - 10, stroke=P.GOLD_DARK, stroke_width=3)
        s.circle(cx, cy, 13, fill=colours[i], stroke=P.WHITE, stroke_width=3)
        s.circle(cx - 4, cy - 4, 4, fill=P.WHITE, opacity=0.6)
    for i in range(swags + 1):
        cx = i * span
        s.circle(min(max(cx, 14), w - 14), 14, 12, fill=P.RED)
        s.circle(min(max(cx, 14), w - 14) - 3, 11, 4, fill=P.WHITE, opacity=0.5)
    return s


def _gift(s, x, y, w, h, colour, ribbon):
    s.rect(x, y + 10, w, h - 10, rx=6, fill=P.darker(colour, 0.15))
    s.rect(x, y + 10, w, (h - 10) * 0.82, rx=6, fill=colour)
    s.rect(x - 4, y, w + 8, 20, rx=5, fill=P.lighter(colour, 0.15))
    s.rect(x + w / 2 - 7, y, 14, h, fill=ribbon)
    s.ellipse(x + w / 2 - 13, y - 6, 13, 8, fill="none", stroke=ribbon, stroke_width=6,
              transform=f"rotate(-20 {x + w / 2 - 13} {y - 6})")
    s.ellipse(x + w / 2 + 13, y - 6, 13, 8, fill="none", stroke=ribbon, stroke_width=6,
              transform=f"rotate(20 {x + w / 2 + 13} {y - 6})")


def _tree(s, cx, bottom, h):
    s.rect(cx - 8, bottom - 18, 16, 18, fill=WOOD_DARK)
    for i, (width, top) in enumerate(((0.9, 0.52), (0.7, 0.3), (0.48, 0.06))):
        y0 = bottom - 14 - h * (0.82 - top) * 0.9
        s.poly([(cx, bottom - h + h * top * 0.9), (cx + h * width / 2, y0 + h * 0.28),
                (cx - h * width / 2, y0 + h * 0.28)], fill="#2f7d3a" if i % 2 else P.GREEN)
    sparkle(s, cx, bottom - h + 4, 12)
    for dx, dy, c in ((-18, 0.55, P.RED), (14, 0.4, P.GOLD), (-6, 0.72, P.BLUE),
                      (22, 0.7, P.RED)):
        s.circle(cx + dx, bottom - h + h * dy, 5, fill=c)


def festive_shelf(w, h):
    """Presents round a little tree: what fills the seasonal tab's empty shelves."""
    s = Svg(w, h)
    bottom = h - 2
    s.ellipse(w / 2, bottom - 2, w * 0.46, 6, fill="#000", opacity=0.1)
    _gift(s, w * 0.08, bottom - 62, 70, 62, P.RED, P.GOLD)
    _gift(s, w * 0.26, bottom - 44, 56, 44, P.TEAL, P.WHITE)
    _tree(s, w * 0.5, bottom, h - 6)
    _gift(s, w * 0.62, bottom - 52, 64, 52, P.GOLD, P.RED)
    _gift(s, w * 0.8, bottom - 70, 66, 70, P.BLUE, P.WHITE)
    for x, y, size in ((0.04, 0.2, 9), (0.36, 0.12, 7), (0.74, 0.1, 8), (0.97, 0.3, 7)):
        s.circle(w * x, h * y, size * 0.6, fill=P.WHITE, opacity=0.9)
    return s


def frames():
    other = "common/other"
    return {
        (other, "shop_stand"): display_stand(300, 96),
        (other, "cabinet"): cabinet(588, 760),
        (other, "shelf_board"): shelf_board(560, 34),
        (other, "garland"): garland(528, 96),
        (other, "festive_shelf"): festive_shelf(480, 150),
    }

