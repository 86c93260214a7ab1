"""Words baked into pictures as outlines, so the build never depends on installed fonts."""
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoSansDisplay-Bold.ttf"
_fonts = {}


def _font(path):
    if path not in _fonts:
        _fonts[path] = TTFont(path)
    return _fonts[path]


def word(text, cx, baseline, size, font=FONT, spacing=0.0):
    """SVG path data of `text` centred on cx, its baseline at `baseline`, `size` px tall em."""
    face = _font(font)
    glyphs = face.getGlyphSet()
    cmap = face.getBestCmap()
    scale = size / face["head"].unitsPerEm
    names = [cmap[ord(ch)] for ch in text]
    advances = [glyphs[name].width * scale + spacing * size for name in names]
    width = sum(advances) - (spacing * size if names else 0)
    pen = SVGPathPen(glyphs)
    x = cx - width / 2
    for name, advance in zip(names, advances):
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        x += advance
    return pen.getCommands(), width
