/*
 * Checks the outline points of a circle at two radii: 36000 of them, or 100 to the degree, each at
 * the radius asked for, starting on the x axis.
 */
#include "cups/circle_vertices.h"

#include <gtest/gtest.h>

namespace {

TEST(CircleVertices, EachClipGetsTheRadiusItAsksFor) {
    for (float radius : {40.0f, 60.0f}) {
        const std::vector<engine::Vec2> points = cups::circleVertices(radius);
        ASSERT_EQ(points.size(), 36000u);
        for (const engine::Vec2& p : points) {
            ASSERT_NEAR(p.length(), radius, radius * 1e-6);
        }
        EXPECT_EQ(points[0], (engine::Vec2{radius, 0}));
        EXPECT_NEAR(points[9000].x, 0, 1e-5);  // 90 degrees
        EXPECT_FLOAT_EQ(points[9000].y, radius);
    }
}

}  // namespace
