// Independent area measure for the geometry tests: a polygon cut by a horizontal line.
#pragma once

#include <vector>

namespace cups_test {

// A point in double precision.
struct Point {
    double x = 0;
    double y = 0;
};

// The polygon turned clockwise by `theta` radians about the origin.
std::vector<Point> rotatedClockwise(const std::vector<Point>& polygon, double theta);

// Area of the part of a convex polygon at or below the line y = level.
double areaBelow(const std::vector<Point>& polygon, double level);

// The level at which the part of a convex polygon below it has the given area (bisection).
double levelForArea(const std::vector<Point>& polygon, double area);

}  // namespace cups_test
