#!/usr/bin/python3
"""Renders every picture of an atlas (or of a folder of PNGs) into one labelled PNG for review.

    contact_sheet.py ATLAS.plist|FOLDER OUT.png [--columns N] [--cell PX]

Frames are cut from the built sheet by their plist rectangles, so the sheet shows what the game
gets. Each picture is scaled down to fit its cell (never up) over a checkerboard that shows
transparency. Needs rsvg-convert.
"""
import argparse
import pathlib
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape


def png_size(data):
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def atlas_frames(plist):
    """[(name, sheet bytes, (x, y, w, h))] of a format-2 property-list atlas."""
    root = ET.parse(plist).getroot()[0]
    top = dict(zip([k.text for k in root[0::2]], root[1::2]))
    meta = dict(zip([k.text for k in top["metadata"][0::2]], top["metadata"][1::2]))
    sheet = (pathlib.Path(plist).parent / meta["textureFileName"].text).read_bytes()
    frames = top["frames"]
    out = []
    for key, value in zip(frames[0::2], frames[1::2]):
        fields = dict(zip([k.text for k in value[0::2]], value[1::2]))
        x, y, w, h = map(int, re.findall(r"-?\d+", fields["frame"].text))
        out.append((key.text, sheet, (x, y, w, h)))
    return out


def folder_pictures(folder):
    out = []
    for path in sorted(pathlib.Path(folder).rglob("*.png")):
        data = path.read_bytes()
        w, h = png_size(data)
        out.append((str(path.relative_to(folder)), data, (0, 0, w, h)))
    return out


def sheet_svg(pictures, columns, cell, folder):
    """The sheet as SVG; the pictures it shows are written into `folder` beside it."""
    label = 18
    rows = (len(pictures) + columns - 1) // columns
    width, height = columns * cell, rows * (cell + label)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" '
             f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" height="{height}">',
             '<defs><pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#d8d8d8"/><rect width="8" height="8" '
             'fill="#f4f4f4"/><rect x="8" y="8" width="8" height="8" fill="#f4f4f4"/>'
             '</pattern></defs>', f'<rect width="{width}" height="{height}" fill="#fff"/>']
    encoded = {}
    for index, (name, data, (x, y, w, h)) in enumerate(pictures):
        if id(data) not in encoded:
            encoded[id(data)] = f"picture{len(encoded)}.png"
            (folder / encoded[id(data)]).write_bytes(data)
        href = encoded[id(data)]
        sw, sh = png_size(data)
        cx, cy = (index % columns) * cell, (index // columns) * (cell + label)
        scale = min(1.0, (cell - 8) / w, (cell - 8) / h)
        dw, dh = w * scale, h * scale
        ox, oy = cx + (cell - dw) / 2, cy + (cell - dh) / 2
        parts.append(f'<rect x="{cx + 2}" y="{cy + 2}" width="{cell - 4}" height="{cell - 4}" '
                     f'fill="url(#check)"/>')
        parts.append(f'<svg x="{ox:.1f}" y="{oy:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                     f'viewBox="{x} {y} {w} {h}" preserveAspectRatio="none">'
                     f'<image width="{sw}" height="{sh}" xlink:href="{href}"/></svg>')
        parts.append(f'<text x="{cx + cell / 2}" y="{cy + cell + 13}" font-family="sans-serif" '
                     f'font-size="11" text-anchor="middle">{escape(name)} {w}x{h}</text>')
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--columns", type=int, default=8)
    parser.add_argument("--cell", type=int, default=160)
    args = parser.parse_args()
    source = pathlib.Path(args.source)
    pictures = folder_pictures(source) if source.is_dir() else atlas_frames(source)
    if not pictures:
        raise SystemExit(f"contact_sheet: no pictures in {source}")
    output = pathlib.Path(args.output).resolve()
    with tempfile.TemporaryDirectory() as work:
        folder = pathlib.Path(work)
        (folder / "sheet.svg").write_text(sheet_svg(pictures, args.columns, args.cell, folder))
        subprocess.run(["rsvg-convert", "--format=png", f"--output={output}",
                        str(folder / "sheet.svg")], check=True)


if __name__ == "__main__":
    main()
