"""A small SVG writer: a picture is a list of elements plus gradient definitions."""
import pathlib


def fmt(value):
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(value)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{fmt(value)}"')
    return " ".join(parts)


class Svg:
    """One picture of a fixed pixel size."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient (stops: [(offset, colour[, opacity])]); returns its fill url."""
        gid = self._id("g")
        self.defs.append(f'<linearGradient id="{gid}" {attrs(x1=x1, y1=y1, x2=x2, y2=y2)}>'
                         + "".join(self._stop(s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id("g")
        self.defs.append(f'<radialGradient id="{gid}" {attrs(cx=cx, cy=cy, r=r)}>'
                         + "".join(self._stop(s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"

    def clip(self, element):
        """A clip path made of one element; returns its url."""
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{element}</clipPath>')
        return f"url(#{cid})"

    def blur(self, deviation):
        fid = self._id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{fmt(deviation)}"/></filter>')
        return f"url(#{fid})"

    @staticmethod
    def _stop(stop):
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        return f'<stop offset="{fmt(offset)}" stop-color="{colour}" stop-opacity="{fmt(opacity)}"/>'

    def add(self, element):
        self.body.append(element)
        return self

    def rect(self, x, y, w, h, rx=0, **kw):
        return self.add(f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, **kw)}/>")

    def circle(self, cx, cy, r, **kw):
        return self.add(f"<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>")

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.add(f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>")

    def path(self, d, **kw):
        return self.add(f"<path {attrs(d=d, **kw)}/>")

    def poly(self, points, **kw):
        text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        return self.add(f"<polygon {attrs(points=text, **kw)}/>")

    def line(self, x1, y1, x2, y2, **kw):
        return self.add(f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>")

    def group(self, elements, **kw):
        return self.add(f"<g {attrs(**kw)}>" + "".join(elements) + "</g>")

    def begin(self, **kw):
        return self.add(f"<g {attrs(**kw)}>")

    def end(self):
        return self.add("</g>")

    def text(self):
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                + defs + "\n" + "\n".join(self.body) + "\n</svg>\n")

    def save(self, path):
        path = pathlib.Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(self.text())
