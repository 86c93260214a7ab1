"""Generators for the game's picture sources (SVG written into assets/)."""
