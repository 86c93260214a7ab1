/*
 * Computes where the red line and the success hint go from a cup's measurements alone, holding no
 * state.
 */
#include "cups/placement.h"

#include "cups/trapezoid_geometry.h"

namespace cups {

Placement rectangleRedLine(float width, float redLine) {
    return {{width, kRedLineThickness}, {1, 0}, {0, redLine}};
}

Placement trapezoidRedLine(float width, float redLine) {
    const auto lean = static_cast<float>(kTrapezoidLean * redLine);
    const auto length = static_cast<float>(width + 2 * kTrapezoidLean * redLine);
    return {{length, kRedLineThickness}, {1, 0}, {lean, redLine}};
}

Placement circleRedLine(float radius, float redLine, float cupHeight) {
    return {{2 * (radius - 7), kRedLineThickness}, {0, 0}, {-2 * radius + 7, redLine + cupHeight}};
}

Placement gobletRedLine(float halfWidth, float height, float redLine, float cupHeight) {
    // Similar triangles: with halfWidth 107, height 200 and redLine 100 the half length is 100 x
    // 100 / 200 = 50, so the line runs from -157 to -57.
    const float halfLength = (halfWidth - 7) * redLine / height;
    return {{2 * (halfWidth - 7) * redLine / height, kRedLineThickness},
            {0, 0},
            {-halfWidth - halfLength, redLine + cupHeight}};
}

engine::Vec2 successHintPosition(float width, float baseY, engine::Size arrow, float labelWidth) {
    // x is the hint's left end: width 200, arrow 30 and label 70 give -150, which centres 100
    // points on -100.
    return {(-width - (arrow.width + labelWidth)) / 2, baseY + 5 + 3 + arrow.height / 2};
}

}  // namespace cups
