/*
 * Checks where the red line and the success hint are placed for the cup shapes. Interiors lie to
 * the left of x = 0, so centres and left ends come out negative. The anchor decides which end of a
 * line its position names, so the two are checked together.
 */
#include "cups/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(RedLine, SpansTheInteriorAtItsHeight) {
    const cups::Placement rectangle = cups::rectangleRedLine(210, 120);
    // Anchored at its right end on x = 0, the line covers -210 to 0.
    EXPECT_EQ(rectangle.size, (engine::Size{210, 5}));
    EXPECT_EQ(rectangle.anchor, (engine::Vec2{1, 0}));
    EXPECT_EQ(rectangle.position, (engine::Vec2{0, 120}));

    // A trapezoid's red line at 100 is 142.6 long and ends at x = 21.3.
    const cups::Placement trapezoid = cups::trapezoidRedLine(100, 100);
    EXPECT_FLOAT_EQ(trapezoid.size.width, 142.6f);
    EXPECT_EQ(trapezoid.anchor, (engine::Vec2{1, 0}));
    EXPECT_FLOAT_EQ(trapezoid.position.x, 21.3f);
    EXPECT_FLOAT_EQ(trapezoid.position.x - trapezoid.size.width, -100 - 21.3f);

    const cups::Placement circle = cups::circleRedLine(100, 180, 60);
    // Here the position is the left end: -193 + 186 / 2 = -100, the circle's centre.
    EXPECT_EQ(circle.size, (engine::Size{186, 5}));
    EXPECT_EQ(circle.anchor, (engine::Vec2{0, 0}));
    EXPECT_EQ(circle.position, (engine::Vec2{-193, 240}));

    // Half way up a 300-tall V with walls 7 in from its rim corners.
    const cups::Placement goblet = cups::gobletRedLine(100, 300, 150, 80);
    EXPECT_FLOAT_EQ(goblet.size.width, 93);
    EXPECT_FLOAT_EQ(goblet.position.x, -146.5f);
    EXPECT_FLOAT_EQ(goblet.position.y, 230);
    EXPECT_FLOAT_EQ(goblet.position.x + goblet.size.width / 2, -100);
}

TEST(SuccessHint, CentresArrowAndLabelOverTheInterior) {
    const engine::Vec2 hint = cups::successHintPosition(210, 120, {30, 40}, 90);
    // Arrow and label are 30 + 90 = 120 wide together, so starting 60 left of the middle, -105,
    // gives -165.
    EXPECT_FLOAT_EQ(hint.x, -165);
    EXPECT_FLOAT_EQ(hint.x + (30 + 90) / 2.0f, -105);
    EXPECT_FLOAT_EQ(hint.y, 148);
}

}  // namespace
