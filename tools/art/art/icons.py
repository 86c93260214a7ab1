"""Small icons: coins, hearts, locks, tags, ranks, badges."""
from . import palette as P
from .svg import Svg

HEART_PATH = ("M{cx} {b} C{l1} {m1} {l} {m2} {l} {t1} C{l} {t0} {l2} {t} {q1} {t} "
              "C{q2} {t} {cx} {t2} {cx} {t3} C{cx} {t2} {r2} {t} {r1} {t} "
              "C{r3} {t} {r} {t0} {r} {t1} C{r} {m2} {r4} {m1} {cx} {b} Z")


def heart_d(cx, cy, w, h):
    """A heart w wide, h tall, centred on (cx, cy)."""
    l, r = cx - w / 2, cx + w / 2
    t, b = cy - h / 2, cy + h / 2
    return HEART_PATH.format(
        cx=cx, b=b, l=l, r=r, t=t,
        l1=cx - w * 0.30, l2=cx - w * 0.40, r2=cx + w * 0.40, r4=cx + w * 0.30,
        m1=cy + h * 0.22, m2=cy + h * 0.02, t0=t + h * 0.12, t1=cy - h * 0.16,
        q1=cx - w * 0.25, q2=cx - w * 0.08, r1=cx + w * 0.25, r3=cx + w * 0.42,
        t2=t + h * 0.10, t3=t + h * 0.18)


def draw_heart(s, cx, cy, w, h, fill=P.HEART, dark=P.HEART_DARK, light=P.HEART_LIGHT):
    s.path(heart_d(cx, cy + h * 0.05, w, h), fill=dark)
    s.path(heart_d(cx, cy, w * 0.96, h * 0.94),
           fill=s.linear([(0, light), (0.55, fill), (1, fill)]))
    s.path(f"M{cx - w * 0.30} {cy - h * 0.12} Q{cx - w * 0.28} {cy - h * 0.32} {cx - w * 0.1} "
           f"{cy - h * 0.34}", fill="none", stroke=P.WHITE, stroke_width=max(2, w * 0.07),
           stroke_linecap="round", opacity=0.85)


def heart(size, w=None, h=None, **colours):
    w = w or size
    h = h or round(size * 0.92)
    s = Svg(w, h)
    draw_heart(s, w / 2, h / 2 - h * 0.02, w * 0.94, h * 0.90, **colours)
    return s


def draw_coin(s, cx, cy, r):
    s.circle(cx, cy + r * 0.10, r, fill=P.GOLD_DARK)
    s.circle(cx, cy, r, fill=s.linear([(0, P.GOLD_LIGHT), (0.6, P.GOLD), (1, "#f5a623")]))
    s.circle(cx, cy, r * 0.72, fill="none", stroke="#fff0a8", stroke_width=r * 0.12)
    s.rect(cx - r * 0.14, cy - r * 0.42, r * 0.28, r * 0.84, rx=r * 0.1, fill="#fff0a8")
    s.path(f"M{cx - r * 0.72} {cy - r * 0.25} A{r * 0.75} {r * 0.75} 0 0 1 {cx - r * 0.25} "
           f"{cy - r * 0.72}", fill="none", stroke=P.WHITE, stroke_width=r * 0.12,
           stroke_linecap="round", opacity=0.8)


def coin(size):
    s = Svg(size, size)
    draw_coin(s, size / 2, size / 2 - size * 0.04, size * 0.44)
    return s


def coin_stack(size):
    """Three coins: the coin-shop icon."""
    s = Svg(size, size)
    r = size * 0.27
    draw_coin(s, size * 0.33, size * 0.62, r)
    draw_coin(s, size * 0.67, size * 0.62, r)
    draw_coin(s, size * 0.5, size * 0.36, r)
    return s


def coin_pile(w, h):
    """A heap of coins on a soft glow: what the coin shop offers, filling its empty page."""
    s = Svg(w, h)
    s.ellipse(w / 2, h * 0.5, w * 0.5, h * 0.5, fill=s.radial([(0, P.GOLD_LIGHT, 0.8),
                                                               (0.6, P.GOLD_LIGHT, 0.3),
                                                               (1, P.GOLD_LIGHT, 0)]))
    s.ellipse(w / 2, h * 0.86, w * 0.36, h * 0.06, fill="#000", opacity=0.1)
    r = h * 0.13
    # Rows from the back (top) to the front, each a little lower and wider.
    rows = [(0.40, [0.5]), (0.55, [0.36, 0.64]), (0.68, [0.23, 0.5, 0.77]),
            (0.80, [0.14, 0.36, 0.64, 0.86])]
    for y, xs in rows:
        for x in xs:
            draw_coin(s, w * x, h * y, r)
    for x, y, size in ((0.16, 0.22, 16), (0.84, 0.3, 12), (0.7, 0.12, 10)):
        cx, cy = w * x, h * y
        s.poly([(cx, cy - size), (cx + size / 3, cy - size / 3), (cx + size, cy),
                (cx + size / 3, cy + size / 3), (cx, cy + size), (cx - size / 3, cy + size / 3),
                (cx - size, cy), (cx - size / 3, cy - size / 3)], fill=P.WHITE)
    return s


def draw_lock(s, cx, cy, w, body=P.GREY_DARK, shackle=P.GREY):
    h = w * 1.25
    top = cy - h / 2
    s.path(f"M{cx - w * 0.27} {top + h * 0.45} V{top + h * 0.30} "
           f"A{w * 0.27} {w * 0.27} 0 0 1 {cx + w * 0.27} {top + h * 0.30} V{top + h * 0.45}",
           fill="none", stroke=shackle, stroke_width=w * 0.15, stroke_linecap="round")
    s.rect(cx - w / 2, top + h * 0.42, w, h * 0.58, rx=w * 0.16, fill=P.darker(body, 0.2))
    s.rect(cx - w / 2, top + h * 0.40, w, h * 0.55, rx=w * 0.16, fill=body)
    s.circle(cx, top + h * 0.62, w * 0.1, fill=P.INK)
    s.rect(cx - w * 0.05, top + h * 0.64, w * 0.1, h * 0.18, rx=w * 0.04, fill=P.INK)


def lock(w, h):
    s = Svg(w, h)
    draw_lock(s, w / 2, h / 2, w * 0.84)
    return s


def lock_icon(w, h):
    """The lock on the locked challenge button: white on the grey button."""
    s = Svg(w, h)
    draw_lock(s, w / 2, h / 2, w * 0.80, body=P.WHITE, shackle=P.GREY_LIGHT)
    return s


def new_tag(w, h, lettering):
    """A red ribbon tag reading NEW."""
    s = Svg(w, h)
    d = (f"M{h * 0.3} 2 H{w - 2} L{w - h * 0.28} {h / 2} L{w - 2} {h - 2} H{h * 0.3} "
         f"Q2 {h - 2} 2 {h - h * 0.3} V{h * 0.3} Q2 2 {h * 0.3} 2 Z")
    s.path(d, fill=P.darker(P.RED, 0.2), transform=f"translate(0 {h * 0.05})")
    s.path(d, fill=s.linear([(0, "#ff7a5c"), (1, P.RED)]))
    letters, _ = lettering("NEW", w * 0.44, h * 0.68, h * 0.52)
    s.path(letters, fill=P.WHITE)
    return s


def rank_arrow(size, up):
    s = Svg(size, size)
    colour, dark = (P.GREEN, P.GREEN_DARK) if up else (P.RED, P.darker(P.RED))
    c = size / 2
    pts = [(c, size * 0.1), (size * 0.9, size * 0.55), (size * 0.66, size * 0.55),
           (size * 0.66, size * 0.9), (size * 0.34, size * 0.9), (size * 0.34, size * 0.55),
           (size * 0.1, size * 0.55)]
    if not up:
        pts = [(x, size - y) for x, y in pts]
    s.poly([(x, y + size * 0.04) for x, y in pts], fill=dark)
    s.poly(pts, fill=colour, stroke=P.WHITE, stroke_width=size * 0.06, stroke_linejoin="round")
    return s


def badge(size):
    """The red unread dot."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 1, c - 2, fill=P.darker(P.RED))
    s.circle(c, c, c - 3, fill=P.RED, stroke=P.WHITE, stroke_width=size * 0.1)
    s.circle(c - size * 0.12, c - size * 0.12, size * 0.09, fill=P.WHITE, opacity=0.7)
    return s


def crown(w, h):
    s = Svg(w, h)
    pts = [(w * 0.08, h * 0.85), (w * 0.04, h * 0.25), (w * 0.3, h * 0.5), (w * 0.5, h * 0.08),
           (w * 0.7, h * 0.5), (w * 0.96, h * 0.25), (w * 0.92, h * 0.85)]
    s.poly([(x, y + h * 0.05) for x, y in pts], fill=P.GOLD_DARK)
    s.poly(pts, fill=s.linear([(0, P.GOLD_LIGHT), (1, P.GOLD)]), stroke=P.WHITE,
           stroke_width=h * 0.05, stroke_linejoin="round")
    for x in (0.04, 0.5, 0.96):
        s.circle(w * x, h * (0.25 if x != 0.5 else 0.08), h * 0.07, fill=P.HEART,
                 stroke=P.WHITE, stroke_width=h * 0.025)
    s.rect(w * 0.12, h * 0.72, w * 0.76, h * 0.1, rx=h * 0.04, fill=P.GOLD_DARK, opacity=0.6)
    return s


def ribbon(w, h, lettering, label, fill=P.RED):
    """A banner ribbon, with baked words unless `label` is empty (the new-record mark, whose
    localised words the result screen draws on it)."""
    s = Svg(w, h)
    tail = w * 0.12
    dark = P.darker(fill, 0.3)
    s.poly([(0, h * 0.3), (tail * 1.6, h * 0.3), (tail * 1.6, h * 0.95), (0, h * 0.95),
            (tail * 0.5, h * 0.62)], fill=dark)
    s.poly([(w, h * 0.3), (w - tail * 1.6, h * 0.3), (w - tail * 1.6, h * 0.95), (w, h * 0.95),
            (w - tail * 0.5, h * 0.62)], fill=dark)
    s.rect(tail, h * 0.1, w - 2 * tail, h * 0.7, rx=h * 0.08, fill=fill, stroke=P.WHITE,
           stroke_width=h * 0.05)
    if label:
        letters, _ = lettering(label, w / 2, h * 0.6, h * 0.42)
        s.path(letters, fill=P.WHITE)
    return s
