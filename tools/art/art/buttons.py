"""Buttons in their three looks: normal, pressed (sunk, darker) and disabled (grey)."""
from . import palette as P
from .svg import Svg

LOOKS = {"": "normal", "_pressed": "pressed", "_disabled": "disabled"}


def _look_colours(colour, look):
    if look == "disabled":
        colour = P.GREY
    if look == "pressed":
        colour = P.darker(colour, 0.12)
    return colour, P.darker(colour, 0.28), P.lighter(colour, 0.3)


def pill(w, h, colour, look="normal", radius=None):
    """A rounded bar button with a thick lower edge that sinks when pressed."""
    s = Svg(w, h)
    face, edge, light = _look_colours(colour, look)
    depth = 3 if look == "pressed" else 9
    face_y = 4 + (9 - depth)
    face_h = h - 19
    r = radius if radius is not None else face_h / 2
    s.rect(2, face_y + depth + 3, w - 4, face_h, rx=r, fill="#000", opacity=0.12)
    s.rect(2, face_y + depth, w - 4, face_h, rx=r, fill=edge)
    s.rect(2, face_y, w - 4, face_h, rx=r, fill=s.linear([(0, light), (0.55, face), (1, face)]),
           stroke=P.WHITE, stroke_width=4)
    s.rect(r * 0.7, face_y + 7, w - r * 1.4, face_h * 0.22, rx=face_h * 0.11, fill=P.WHITE,
           opacity=0.3)
    return s


def round_icon(size, colour, glyph, look="normal", glyph_args=()):
    """A round icon button: coloured disc, white rim, white pictogram."""
    s = Svg(size, size)
    face, edge, light = _look_colours(colour, look)
    c = size / 2
    r = size / 2 - 4
    sink = 4 if look == "pressed" else 0
    s.circle(c, c + 5, r, fill="#000", opacity=0.14)
    s.circle(c, c + 3, r, fill=edge)
    s.circle(c, c - 1 + sink, r - 2, fill=s.linear([(0, light), (0.6, face), (1, face)]))
    s.circle(c, c - 1 + sink, r - 4, fill="none", stroke=P.WHITE, stroke_width=5)
    scale = (r - 12) / 50
    s.begin(transform=f"translate({c} {c - 1 + sink}) scale({scale:.3f})", color=face)
    glyph(s, *glyph_args)
    s.end()
    return s


def shared_mark(s, size):
    """A small green tick badge at the top right: this share has been done."""
    cx, cy, r = size * 0.8, size * 0.2, size * 0.17
    s.circle(cx, cy, r, fill=P.GREEN, stroke=P.WHITE, stroke_width=size * 0.04)
    s.path(f"M{cx - r * 0.5} {cy} L{cx - r * 0.1} {cy + r * 0.4} L{cx + r * 0.55} {cy - r * 0.4}",
           fill="none", stroke=P.WHITE, stroke_width=size * 0.045, stroke_linecap="round",
           stroke_linejoin="round")
