// The round avatar clip and the pour column in a headless scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "cups/cir_cular_node.h"
#include "cups/column.h"
#include "engine/draw/layer_color.h"
#include "tests/cups/cup_scene.h"

namespace {

using engine::headless::RenderCommand;

// Adds nothing to the shared scene; it only gives these tests their own suite name.
class PourDecorations : public cups_testing::CupScene {};

TEST_F(PourDecorations, TwoCircularNodesClipToTheirOwnRadii) {
    for (float radius : {40.0F, 60.0F}) {
        CirCularNode* clip = CirCularNode::create(radius);
        ASSERT_NE(clip, nullptr);
        clip->setPosition(300, 300);
        clip->setClipNode(engine::LayerColor::create({0, 0, 255, 255}, 400, 400));
        // Removes the clip of the previous radius, so that only the current circle is drawn in
        // this step.
        scene->removeAllChildren();
        scene->addChild(clip);
        harness.step();
        // Only triangles drawn between the two mask commands belong to the circle. The 400 x 400
        // content is drawn outside them and would hide the radius.
        bool inMask = false;
        // The extremes start reversed so that the first batch sets both. If no mask triangles turn
        // up, the width stays hugely negative and the check fails.
        float left = 1e9F;
        float right = -1e9F;
        for (const RenderCommand& c : harness.renderer().commands()) {
            if (c.kind == RenderCommand::Kind::BeginStencilMask) {
                inMask = true;
            } else if (c.kind == RenderCommand::Kind::EndStencilMask) {
                inMask = false;
            } else if (inMask && c.kind == RenderCommand::Kind::Triangles) {
                // The circle's vertices fill several batches.
                left = std::min(left, c.bounds.minX());
                right = std::max(right, c.bounds.maxX());
            }
        }
        // The border of width 1 straddles the circle.
        EXPECT_NEAR(right - left, 2 * radius + 2, 0.5);
        // For radius 40 the left edge is 300 - 40 - 1 = 259 and the width 82.
        EXPECT_NEAR(left, 300 - radius - 1, 0.5);
    }
}

TEST_F(PourDecorations, TheColumnEndsInPlaceOverAHighSurfaceAndDropsOverALowOne) {
    zubrel::Column* column = zubrel::Column::create({255, 156, 0, 255});
    ASSERT_NE(column, nullptr);
    scene->addChild(column);
    column->standBy();
    EXPECT_FALSE(column->getStream()->isVisible());

    EXPECT_FLOAT_EQ(column->playAnimStart(), 0.2F);
    column->playAnimFilling(360);
    EXPECT_FLOAT_EQ(column->getStream()->getScaleY(), 0.5F);
    EXPECT_FLOAT_EQ(column->playAnimEnd(300), 0.2F);
    // Longer than the 0.2 s the end animation reports, so it has finished by the checks.
    harness.step(0.25);
    EXPECT_FLOAT_EQ(column->getStream()->getPositionY(), 0);
    EXPECT_FALSE(column->getStream()->isVisible());

    column->playAnimFilling(500);
    column->playAnimEnd(100);
    harness.step(0.25);
    // The stream drops to 145 - 500 + 100 = -255. The same sum for the first pour, 145 - 360 + 300
    // = 85, lies above the resting place, and there the stream stayed at 0.
    EXPECT_FLOAT_EQ(column->getStream()->getPositionY(), 145 - 500 + 100);
}

}  // namespace
