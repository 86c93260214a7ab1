/*
 * Checks the render commands a clipping node adds to a frame, and when its stencil is active. A
 * test builds a clip with boxes as stencil and content in an empty scene, steps the headless
 * harness and reads the recorded commands. A clip with a visible stencil gives begin mask, stencil
 * quad, end mask, content, pop, so index 1 is the stencil and index 3 the first child. The last
 * test looks at the stencil's running state and actions instead.
 */
#include "engine/draw/clipping_node.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "engine/draw/draw_node.h"
#include "engine/draw/layer_color.h"
#include "tests/support/harness.h"

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::LayerColor;
using engine::Rect;
using Kind = engine::headless::RenderCommand::Kind;

// The shade fills red, green and blue alike, so firstColor.r tells which box a command drew.
LayerColor* box(float w, float h, uint8_t shade = 255) {
    return LayerColor::create(Color4B{shade, shade, shade, 255}, w, h);
}

class ClippingNodeTest : public ::testing::Test {
  protected:
    // Steps one tick per call, so two calls in a row look at two different frames.
    const std::vector<engine::headless::RenderCommand>& frame() {
        harness_.step();
        return harness_.renderer().commands();
    }

    testing_support::Harness harness_;
    engine::Scene* scene_ = harness_.runEmptyScene();
};

TEST_F(ClippingNodeTest, NestedClipsDrawStencilThenContentInsideMatchingPops) {
    ClippingNode* outer = ClippingNode::create(box(100, 100, 1));
    outer->addChild(box(50, 50, 2));
    ClippingNode* inner = ClippingNode::create(box(10, 10, 3));
    inner->setAlphaThreshold(0.2F);
    inner->setInverted(true);
    inner->addChild(box(20, 20, 4));
    outer->addChild(inner);
    scene_->addChild(outer);

    struct Expected {
        Kind kind;
        int depth;
        uint8_t shade = 0;
    };
    // The depth counts open clips: the outer mask and its content sit at 1, the inner ones at 2,
    // and the pops close 2 before 1.
    const Expected expected[] = {
        {Kind::BeginStencilMask, 1}, {Kind::Triangles, 1, 1},     {Kind::EndStencilMask, 1},
        {Kind::Triangles, 1, 2},     {Kind::BeginStencilMask, 2}, {Kind::Triangles, 2, 3},
        {Kind::EndStencilMask, 2},   {Kind::Triangles, 2, 4},     {Kind::PopStencil, 2},
        {Kind::PopStencil, 1},
    };
    const auto& commands = frame();
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, expected[i].kind) << i;
        EXPECT_EQ(commands[i].stencilDepth, expected[i].depth) << i;
        if (expected[i].kind == Kind::Triangles) {
            EXPECT_EQ(commands[i].firstColor.r, expected[i].shade) << i;
        }
    }
    // Command 0 opens the outer clip, whose threshold of 1 and normal sense are defaults; command
    // 4 opens the inner one with the values set above.
    EXPECT_EQ(commands[0].alphaThreshold, 1);
    EXPECT_FALSE(commands[0].inverted);
    EXPECT_FLOAT_EQ(commands[4].alphaThreshold, 0.2F);
    EXPECT_TRUE(commands[4].inverted);
    EXPECT_TRUE(harness_.renderer().balanced());
}

TEST_F(ClippingNodeTest, StencilFollowsItsTransformTheClipsScaleAndReplacementBetweenFrames) {
    LayerColor* stencil = box(10, 20);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(box(40, 40));
    clip->setPosition(100, 100);
    scene_->addChild(clip);
    EXPECT_EQ(frame()[1].bounds, (Rect{{100, 100}, {10, 20}}));

    // The spill stencil slides down between ticks.
    stencil->setPositionY(-5);
    EXPECT_EQ(frame()[1].bounds, (Rect{{100, 95}, {10, 20}}));
    // Tilted clockwise about its anchor.
    stencil->setPosition(0, 0);
    stencil->setAnchorPoint({1, 0});
    stencil->setRotation(90);
    // Around its anchor (1, 0) the 10 by 20 box covers x -10..0 and y 0..20. A clockwise quarter
    // turn maps (x, y) to (y, -x), giving x 0..20 and y 0..10 before the clip's offset of 100.
    const Rect tilted = frame()[1].bounds;
    EXPECT_NEAR(tilted.minX(), 100, 1e-3);
    EXPECT_NEAR(tilted.maxX(), 120, 1e-3);
    EXPECT_NEAR(tilted.maxY(), 110, 1e-3);

    // Scaling the clip scales stencil and content alike.
    stencil->setRotation(0);
    stencil->setAnchorPoint({0, 0});
    clip->setScale(2);
    EXPECT_EQ(frame()[1].bounds, (Rect{{100, 100}, {20, 40}}));
    EXPECT_EQ(frame()[3].bounds, (Rect{{100, 100}, {80, 80}}));

    clip->setStencil(box(1, 1));
    EXPECT_EQ(frame()[1].bounds, (Rect{{100, 100}, {2, 2}}));
}

TEST_F(ClippingNodeTest, WithoutAVisibleStencilOnlyTheInvertedClipShowsItsChildren) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(box(5, 5));
    scene_->addChild(clip);
    // Without a stencil a normal clip emits nothing, not even mask commands; inverted, it emits
    // the child's quad alone.
    EXPECT_TRUE(frame().empty());
    clip->setInverted(true);
    ASSERT_EQ(frame().size(), 1U);
    EXPECT_EQ(frame()[0].kind, Kind::Triangles);

    LayerColor* hidden = box(5, 5);
    hidden->setVisible(false);
    clip->setStencil(hidden);
    clip->setInverted(false);
    EXPECT_TRUE(frame().empty());
}

TEST_F(ClippingNodeTest, StencilRunsItsActionsWhileTheClipIsOnStage) {
    // The RefPtr keeps the stencil alive past the first clip's removal, so a second clip can take
    // it over.
    engine::RefPtr<engine::DrawNode> stencil = engine::DrawNode::create();
    stencil->drawSolidRect({0, 0}, {4, 4}, engine::Color4F{});
    ClippingNode* clip = ClippingNode::create(stencil.get());
    scene_->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    stencil->runAction(engine::MoveBy::create(0.25F, {8, 0}));
    harness_.step(0.5);
    EXPECT_EQ(stencil->getPositionX(), 8);

    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    ClippingNode* other = ClippingNode::create();
    scene_->addChild(other);
    // This clip is already on stage, so setStencil itself has to start the stencil.
    other->setStencil(stencil.get());
    EXPECT_TRUE(stencil->isRunning());
}

}  // namespace
