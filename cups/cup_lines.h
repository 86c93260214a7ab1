// The rim line and red line a target cup draws at random when it is built.
#pragma once

#include <optional>

#include "cups/barrier.h"

namespace cups {

// Heights above the cup's inner bottom (for a stemmed cup, above the stem).
struct CupLines {
    float rimLine = 0;  // the brim the verdict measures from; the glass is drawn this tall
    float redLine = 0;  // the lowest acceptable level
};

// How far below the rim the red line sits with easy lines, for straight and V glasses.
inline constexpr float kEasyRedLineDrop = 75;
// How far below the rim the red line sits with easy lines, for the bowl.
inline constexpr float kEasyBowlRedLineDrop = 40;
// How much higher than a barrier's top the rim line must be.
inline constexpr float kRimAboveBarrier = 85;
// Draws of the bowl's lines before giving up on a cup too short for its bowl.
inline constexpr int kMaxBowlLineDraws = 1000;

// Lines of a rectangle, trapezoid or goblet of the given height: the rim at 40 % to 80 % of
// the height; with a barrier, a rim closer than 85 to the barrier's top is drawn again as
// 85 above it plus 0 % to 19 % of the height; the red line 75 under the rim with easy lines,
// else 20 to 75 under it. Each percentage is a fresh draw, in that order.
CupLines drawStraightLines(float height, bool easyLines, const Barrier* barrier);

// The random parts of a rectangle or trapezoid as it is built.
struct StraightCupDraw {
    std::optional<Barrier> barrier;  // with cup type 3
    std::optional<CupLines> lines;   // for a target (hasLines)
};

// Draws a rectangle or trapezoid of the given interior size in the order it is built: the
// barrier first (cup type 3), then the lines of a target. A target is then drawn exactly as
// tall as its rim line.
StraightCupDraw drawStraightCup(float width, float height, bool hasLines, bool easyLines,
                                int cupType);

// Lines of a bowl: the rim at 50 % to 90 % of the height, the red line 40 under it with easy
// lines, else 20 to 75 under it; both are drawn again while the red line is not above the
// round bottom (`radius`). After kMaxBowlLineDraws failed draws the last rim line stays and
// the red line falls back to one point above the round bottom, so a damaged size cannot hang.
CupLines drawBowlLines(float height, float radius, bool easyLines);

}  // namespace cups
