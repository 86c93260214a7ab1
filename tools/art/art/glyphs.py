"""White pictograms drawn on icon buttons, in a 100 x 100 box centred on (0, 0)."""
from . import palette as P


def _stroke(width=12):
    return dict(fill="none", stroke=P.WHITE, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round")


def gear(s):
    teeth = []
    for i in range(8):
        teeth.append(f'<rect x="-9" y="-44" width="18" height="22" rx="4" fill="{P.WHITE}" '
                     f'transform="rotate({i * 45})"/>')
    s.group(teeth)
    s.circle(0, 0, 30, fill=P.WHITE)
    s.circle(0, 0, 12, fill="currentColor")


def question(s, lettering):
    d, _ = lettering("?", 0, 30, 88)
    s.path(d, fill=P.WHITE)


def house(s):
    s.path("M-40 -2 L0 -38 L40 -2", **_stroke(13))
    s.path("M-28 -6 V36 H-8 V14 H8 V36 H28 V-6", fill=P.WHITE)


def arrow(s, direction):
    angle = {"left": 0, "right": 180, "up": 90, "down": 270}[direction]
    s.group([f'<path d="M8 -32 L-24 0 L8 32" fill="none" stroke="{P.WHITE}" stroke-width="15" '
             f'stroke-linecap="round" stroke-linejoin="round"/>',
             f'<path d="M-20 0 H30" stroke="{P.WHITE}" stroke-width="15" '
             f'stroke-linecap="round"/>'], transform=f"rotate({angle})")


def chevron(s, direction):
    angle = {"left": 0, "right": 180}[direction]
    s.group([f'<path d="M12 -30 L-16 0 L12 30" fill="none" stroke="{P.WHITE}" '
             f'stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/>'],
            transform=f"rotate({angle})")


def cross(s):
    s.path("M-26 -26 L26 26 M26 -26 L-26 26", **_stroke(16))


def check(s):
    s.path("M-30 2 L-8 24 L32 -22", **_stroke(16))


def retry(s):
    s.path("M30 -8 A32 32 0 1 0 22 22", **_stroke(13))
    s.poly([(44, -20), (16, -18), (34, 6)], fill=P.WHITE, stroke=P.WHITE, stroke_width=6,
           stroke_linejoin="round")


def trophy(s):
    s.path("M-26 -34 H26 V-8 A26 26 0 0 1 -26 -8 Z", fill=P.WHITE)
    s.path("M-26 -26 H-40 V-14 A16 16 0 0 0 -22 2 M26 -26 H40 V-14 A16 16 0 0 1 22 2",
           **_stroke(8))
    s.rect(-6, 14, 12, 14, fill=P.WHITE)
    s.rect(-22, 28, 44, 10, rx=4, fill=P.WHITE)


def bolt(s):
    s.poly([(8, -42), (-26, 6), (-2, 6), (-10, 42), (26, -8), (2, -8)], fill=P.WHITE,
           stroke=P.WHITE, stroke_width=4, stroke_linejoin="round")


def podium(s):
    s.rect(-14, -20, 28, 56, rx=3, fill=P.WHITE)
    s.rect(-42, 0, 26, 36, rx=3, fill=P.WHITE, opacity=0.85)
    s.rect(16, 10, 26, 26, rx=3, fill=P.WHITE, opacity=0.85)
    s.poly([(0, -42), (5, -32), (-5, -32)], fill=P.WHITE)


def person(s):
    s.circle(0, -16, 18, fill=P.WHITE)
    s.path("M-34 38 C-34 10 -18 4 0 4 C18 4 34 10 34 38 Z", fill=P.WHITE)


def people(s):
    s.circle(14, -18, 14, fill=P.WHITE, opacity=0.8)
    s.path("M-6 30 C-6 6 4 0 14 0 C26 0 38 6 38 30 Z", fill=P.WHITE, opacity=0.8)
    s.circle(-12, -10, 17, fill=P.WHITE)
    s.path("M-42 38 C-42 12 -28 6 -12 6 C4 6 18 12 18 38 Z", fill=P.WHITE)


def bubble(s):
    s.path("M-38 -26 Q-38 -36 -28 -36 H28 Q38 -36 38 -26 V10 Q38 20 28 20 H-6 L-24 36 "
           "L-20 20 H-28 Q-38 20 -38 10 Z", fill=P.WHITE)
    for x in (-18, 0, 18):
        s.circle(x, -8, 6, fill="currentColor")


def envelope(s):
    s.rect(-38, -26, 76, 54, rx=8, fill=P.WHITE)
    s.path("M-32 -18 L0 8 L32 -18", fill="none", stroke="currentColor", stroke_width=7,
           stroke_linecap="round", stroke_linejoin="round")


def cart(s):
    s.path("M-42 -30 H-30 L-20 14 H28 L38 -18 H-26", **_stroke(10))
    s.circle(-14, 30, 8, fill=P.WHITE)
    s.circle(22, 30, 8, fill=P.WHITE)


def crate(s):
    s.rect(-38, -34, 76, 30, rx=5, fill=P.WHITE)
    s.rect(-38, 2, 76, 34, rx=5, fill=P.WHITE)
    s.rect(-10, -26, 20, 8, rx=3, fill="currentColor")
    s.rect(-10, 12, 20, 8, rx=3, fill="currentColor")


def speaker(s):
    s.poly([(-36, -12), (-18, -12), (4, -32), (4, 32), (-18, 12), (-36, 12)], fill=P.WHITE,
           stroke=P.WHITE, stroke_width=6, stroke_linejoin="round")
    s.path("M18 -16 A22 22 0 0 1 18 16 M28 -28 A38 38 0 0 1 28 28", **_stroke(8))


def play(s):
    s.poly([(-18, -30), (30, 0), (-18, 30)], fill=P.WHITE, stroke=P.WHITE, stroke_width=10,
           stroke_linejoin="round")


def video(s):
    s.rect(-40, -28, 62, 56, rx=10, fill=P.WHITE)
    s.poly([(26, -6), (42, -20), (42, 20), (26, 6)], fill=P.WHITE)
    s.poly([(-18, -12), (4, 0), (-18, 12)], fill="currentColor")


def share(s):
    for x, y in ((-24, 0), (22, -24), (22, 24)):
        s.circle(x, y, 12, fill=P.WHITE)
    s.path("M-24 0 L22 -24 M-24 0 L22 24", **_stroke(7))


def gift(s):
    s.rect(-34, -8, 68, 44, rx=5, fill=P.WHITE)
    s.rect(-40, -24, 80, 18, rx=5, fill=P.WHITE)
    s.rect(-6, -24, 12, 60, fill="currentColor")
    s.path("M0 -24 C-10 -46 -34 -40 -22 -26 M0 -24 C10 -46 34 -40 22 -26", **_stroke(7))


def thumb(s):
    s.path("M-34 -4 H-18 V36 H-34 Z", fill=P.WHITE)
    s.path("M-12 -4 L4 -36 C14 -36 16 -28 14 -18 L10 -6 H32 C40 -6 42 2 40 8 L32 30 "
           "C30 36 26 36 22 36 H-12 Z", fill=P.WHITE)


def heart(s):
    from .icons import heart_d
    s.path(heart_d(0, 2, 80, 72), fill=P.WHITE)
