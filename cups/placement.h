// Where the red line and the success hint of a target cup go, in the cup's node frame.
#pragma once

#include "engine/base/geometry.h"

namespace cups {

// Height of the red line picture, in points.
inline constexpr float kRedLineThickness = 5;

// A picture's size, anchor and position.
struct Placement {
    engine::Size size;
    engine::Vec2 anchor;
    engine::Vec2 position;
};

// The red line of a rectangle: the interior's width, right-anchored at the node origin.
Placement rectangleRedLine(float width, float redLine);
// The red line of a trapezoid: the interior's width at that height (0.213 per point more on
// each side), so it ends 0.213 x redLine right of the origin.
Placement trapezoidRedLine(float width, float redLine);
// The red line of a bowl: the interior's width, 2 (radius - 7), above the stem.
Placement circleRedLine(float radius, float redLine, float cupHeight);
// The red line of a goblet: the V's width at that height, centred on the apex.
Placement gobletRedLine(float halfWidth, float height, float redLine, float cupHeight);

// Position of the success hint (arrow then label, left to right) centred over an interior of
// `width` with its middle half an arrow above baseY + 8; baseY is the red line for the
// straight glasses and the red line plus the stem for the stemmed ones.
engine::Vec2 successHintPosition(float width, float baseY, engine::Size arrow, float labelWidth);

}  // namespace cups
