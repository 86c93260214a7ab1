/*
 * Measures areas by clipping a polygon at a level and summing the cross products of the corners
 * that remain. The search for a level runs that measure repeatedly, relying on the area never
 * shrinking as the level rises.
 */
#include "polygon_area.h"

#include <algorithm>
#include <cmath>

namespace cups_test {

std::vector<Point> rotatedClockwise(const std::vector<Point>& polygon, double theta) {
    std::vector<Point> turned;
    for (const Point& p : polygon) {
        turned.push_back({p.x * std::cos(theta) + p.y * std::sin(theta),
                          -p.x * std::sin(theta) + p.y * std::cos(theta)});
    }
    return turned;
}

double areaBelow(const std::vector<Point>& polygon, double level) {
    std::vector<Point> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if (a.y <= level) {
            kept.push_back(a);
        }
        // The ends lie on different sides, so b.y - a.y below cannot be zero. A corner exactly on
        // the level counts as below and may be added twice, which adds no area.
        if ((a.y <= level) != (b.y <= level)) {
            const double t = (level - a.y) / (b.y - a.y);
            kept.push_back({a.x + t * (b.x - a.x), level});
        }
    }
    double twice = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Point& a = kept[i];
        const Point& b = kept[(i + 1) % kept.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign depends on the winding order, so either order is accepted.
    return std::abs(twice) / 2;
}

double levelForArea(const std::vector<Point>& polygon, double area) {
    // The polygon must have at least one point.
    double low = polygon.front().y;
    double high = low;
    for (const Point& p : polygon) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (areaBelow(polygon, mid) < area ? low : high) = mid;
    }
    return (low + high) / 2;
}

}  // namespace cups_test
