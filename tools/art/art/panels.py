"""Panels, cells, tabs, dots and bars: plain shapes with even edges so they nine-slice well."""
from . import palette as P
from .svg import Svg


def panel(w, h, fill=P.CREAM, border=P.SAND, radius=28, shadow=True):
    s = Svg(w, h)
    inset = 4
    if shadow:
        s.rect(inset, inset + 8, w - 2 * inset, h - 2 * inset - 8, rx=radius, fill="#000",
               opacity=0.16)
    s.rect(inset, inset, w - 2 * inset, h - 2 * inset - 8, rx=radius, fill=border)
    s.rect(inset + 8, inset + 8, w - 2 * inset - 16, h - 2 * inset - 24, rx=radius - 8,
           fill=fill)
    return s


def cell(w, h, fill=P.WHITE, edge=P.CREAM_DARK, radius=22):
    s = Svg(w, h)
    s.rect(2, 6, w - 4, h - 8, rx=radius, fill=edge)
    s.rect(2, 2, w - 4, h - 8, rx=radius, fill=fill)
    return s


def well(w, h, fill=P.CREAM_DARK, radius=18):
    """A sunk area inside a panel (text backgrounds, inputs)."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, rx=radius, fill=P.darker(fill, 0.08))
    s.rect(0, 4, w, h - 4, rx=radius, fill=fill)
    return s


def tab(w, h, fill, edge, left=True, right=True, opacity=1.0):
    """A tab or half of a two-way switch; only the outer corners of a half are rounded."""
    s = Svg(w, h)
    r = h / 2 - 4
    x0, x1 = (4 if left else 0), (w - 4 if right else w)
    d = _half_pill(x0, 4, x1, h - 6, r, left, right)
    s.path(_half_pill(x0, 8, x1, h - 2, r, left, right), fill=edge, opacity=opacity)
    s.path(d, fill=fill, opacity=opacity)
    return s


def _half_pill(x0, y0, x1, y1, r, left, right):
    d = f"M{x0 + (r if left else 0)} {y0} H{x1 - (r if right else 0)} "
    d += f"A{r} {r} 0 0 1 {x1} {y0 + r} V{y1 - r} A{r} {r} 0 0 1 {x1 - r} {y1} " if right \
        else f"H{x1} V{y1} "
    d += f"H{x0 + (r if left else 0)} "
    d += f"A{r} {r} 0 0 1 {x0} {y1 - r} V{y0 + r} A{r} {r} 0 0 1 {x0 + r} {y0} Z" if left \
        else f"H{x0} V{y0} Z"
    return d


def dot(size, fill, ring=None, opacity=1.0):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 1, fill=fill, stroke=ring, stroke_width=2 if ring else None,
             opacity=opacity if opacity < 1 else None)
    return s


def bar(w, h, fill, edge=None):
    s = Svg(w, h)
    r = h / 2
    if edge:
        s.rect(0, 0, w, h, rx=r, fill=edge)
        s.rect(3, 3, w - 6, h - 6, rx=r - 3, fill=fill)
    else:
        s.rect(0, 0, w, h, rx=r, fill=s.linear([(0, P.lighter(fill, 0.3)), (1, fill)]))
        s.rect(r, h * 0.18, w - 2 * r, h * 0.2, rx=h * 0.1, fill=P.WHITE, opacity=0.35)
    return s


def ring(size, colour=P.WHITE, width=10):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 3, c - width / 2 - 3, fill="none", stroke="#000", stroke_width=width,
             opacity=0.12)
    s.circle(c, c, c - width / 2 - 3, fill="none", stroke=colour, stroke_width=width)
    return s
