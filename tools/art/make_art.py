#!/usr/bin/python3
"""Writes the game's picture sources (SVG) into assets/: atlas frames and standalone textures.

Deterministic and offline: the same script always writes the same files. Run it after changing
anything under tools/art/, then build the `assets` target.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from art import extras, furniture, interface, pots, scenes, textures  # noqa: E402

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"


def write_frames(frames):
    for (atlas, name), picture in sorted(frames.items()):
        picture.save(ASSETS / "atlas" / atlas / f"{name}.svg")


def write_textures(textures):
    for path, picture in sorted(textures.items()):
        picture.save(ASSETS / "texture" / path)


def main():
    write_frames(interface.frames())
    write_frames(pots.frames())
    write_textures(textures.textures())
    write_textures(scenes.textures())
    write_frames(scenes.frames())
    write_frames(extras.frames())
    write_frames(furniture.frames())


if __name__ == "__main__":
    main()
