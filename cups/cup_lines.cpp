#include "cups/cup_lines.h"

#include "cups/random_draw.h"

namespace cups {
namespace {

// Draws how far the red line sits below the rim: easyDrop, or 20 to 75 from a fresh draw.
float drawRedLineDrop(bool easyLines, float easyDrop) {
    return easyLines ? easyDrop : static_cast<float>(drawModulo(56) + 20);
}

// The rim at (firstTenth .. firstTenth + 4) tenths of the height, from a fresh draw.
float drawRimLine(float height, long firstTenth) {
    return height * static_cast<float>(drawModulo(5) + firstTenth) / 10;
}

}  // namespace

CupLines drawStraightLines(float height, bool easyLines, const Barrier* barrier) {
    CupLines lines;
    lines.rimLine = drawRimLine(height, 4);
    if (barrier != nullptr && lines.rimLine < barrier->height + kRimAboveBarrier) {
        lines.rimLine =
            barrier->height + kRimAboveBarrier + height * static_cast<float>(drawModulo(20)) / 100;
    }
    lines.redLine = lines.rimLine - drawRedLineDrop(easyLines, kEasyRedLineDrop);
    return lines;
}

StraightCupDraw drawStraightCup(float width, float height, bool hasLines, bool easyLines,
                                int cupType) {
    StraightCupDraw draw;
    if (cupType == kCupTypeBarrier) {
        draw.barrier = drawBarrier(width);
    }
    if (hasLines) {
        draw.lines = drawStraightLines(height, easyLines, draw.barrier ? &*draw.barrier : nullptr);
    }
    return draw;
}

CupLines drawBowlLines(float height, float radius, bool easyLines) {
    CupLines lines;
    for (int draw = 0; draw < kMaxBowlLineDraws; ++draw) {
        lines.rimLine = drawRimLine(height, 5);
        lines.redLine = lines.rimLine - drawRedLineDrop(easyLines, kEasyBowlRedLineDrop);
        if (lines.redLine > radius) {
            return lines;
        }
    }
    lines.redLine = radius + 1;
    return lines;
}

}  // namespace cups
