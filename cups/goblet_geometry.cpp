/*
 * Turns poured area into a drink level for a V-shaped cup, and holds the drawn level at the rim
 * once the capacity is passed.
 */
#include "cups/goblet_geometry.h"

#include <cmath>

namespace cups {

GobletGeometry::GobletGeometry(int width, float height, float cupHeight)
    : StemmedGeometry(width, height, cupHeight) {
    setAreaTotalMax(static_cast<float>(this->width() * height * 0.5));
}

float GobletGeometry::computeResultLevel(float area) const {
    if (area > areaTotalMax()) {
        return height() + (area - areaTotalMax()) / width();
    }
    // At level L the surface is width x L / height wide, so the area is width x L^2 / (2 height):
    // a quarter of the capacity already stands at half the height.
    return std::sqrt(2 * area * height() / width());
}

FillFrame GobletGeometry::fillBySwap(float area, float time, const OverflowPlan& plan) const {
    FillFrame frame;
    if (area > areaTotalMax()) {
        frame.spill = spillOver(area, time, plan);
        frame.level = height();
    } else {
        frame.level = computeResultLevel(area);
    }
    frame.drinkLayerY = frame.level + cupHeight() - height() + 1;
    return frame;
}

}  // namespace cups
