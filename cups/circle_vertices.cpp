/*
 * Builds the unit circle on first use and hands each caller its own scaled copy, so the shared
 * points never change.
 */
#include "cups/circle_vertices.h"

#include <cmath>

namespace cups {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

const std::vector<engine::Vec2>& unitCircle() {
    static const std::vector<engine::Vec2> circle = [] {
        std::vector<engine::Vec2> points(kCircleVertexCount);
        for (int i = 0; i < kCircleVertexCount; ++i) {
            // The index counts hundredths of a degree: i = 9000 is 90 degrees, about the point (0,
            // 1).
            const double t = i * 0.01 * kRadiansPerDegree;
            points[i] = {static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))};
        }
        return points;
    }();
    return circle;
}

}  // namespace

std::vector<engine::Vec2> circleVertices(float radius) {
    std::vector<engine::Vec2> points = unitCircle();
    for (engine::Vec2& p : points) {
        p = p * radius;
    }
    return points;
}

}  // namespace cups
