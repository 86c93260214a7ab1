/*
 * Checks how a draw node turns shapes into batches of vertices and indices, and when it does that
 * work. The fixture puts one node on an empty scene, steps the headless harness and hands back the
 * recorded commands; the tests compare counts, bounds and the first vertex colour with values
 * worked out by hand. Later tests look behind the commands at the node's meshes, whose world
 * vertices are filled in by a recorded draw. Switching the backend's recording off and on shows
 * which work is put off until a frame is read.
 */
#include "engine/draw/draw_node.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Rect;
using engine::Vec2;
using engine::headless::RenderCommand;

class DrawNodeTest : public ::testing::Test {
  protected:
    // Makes the node the scene's only child, then steps one tick. A node already on the scene
    // stays there, so repeated calls redraw it; a new one pushes out its predecessor, which needs
    // a reference elsewhere to be used afterwards.
    const std::vector<RenderCommand>& drawFrame(DrawNode* node) {
        if (node->getParent() != scene_) {
            scene_->removeAllChildren();
            scene_->addChild(node);
        }
        harness_.step();
        return harness_.renderer().commands();
    }

    testing_support::Harness harness_;
    // Built from harness_, so it must stay declared after it.
    engine::Scene* scene_ = harness_.runEmptyScene();
};

TEST_F(DrawNodeTest, BorderedPolygonIsOneBatchWhoseBorderStraddlesTheEdges) {
    // The same square in both windings: the border has to reach outwards whichever way the points
    // run.
    const Vec2 counterClockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vec2 clockwise[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (const Vec2* square : {counterClockwise, clockwise}) {
        DrawNode* node = DrawNode::create();
        node->drawPolygon(square, 4, Color4F{1, 1, 1, 0.2F}, 0.5F, Color4F{1, 1, 1, 0.7F});
        const auto& commands = drawFrame(node);
        ASSERT_EQ(commands.size(), 1U);
        // Fan: 4 vertices, 2 triangles; ring: 5 corner pairs, 4 quads.
        EXPECT_EQ(commands[0].vertexCount, 14U);
        // Two fan triangles give 6 indices and four quads 24. The 0.5 passed as border is its
        // reach on one side of an edge, so the 10 by 10 square grows to 11 by 11.
        EXPECT_EQ(commands[0].indexCount, 30U);
        EXPECT_EQ(commands[0].texture, nullptr);
        EXPECT_EQ(commands[0].bounds, (Rect{{-0.5F, -0.5F}, {11, 11}}));
        // The fill comes first in the batch, so this is its alpha, 0.2 * 255 = 51, and not the
        // border's.
        EXPECT_EQ(commands[0].firstColor, (engine::Color4B{255, 255, 255, 51}));
    }
}

TEST_F(DrawNodeTest, ThirtySixThousandVertexCircleSplitsIntoBatchesThatFitSixteenBitIndices) {
    // The fan takes 36000 vertices and the ring 36001 pairs, 108002 together, which is more than
    // one batch can address with 16-bit indices.
    constexpr int kCount = 36000;
    std::vector<Vec2> circle;
    for (int i = 0; i < kCount; ++i) {
        const double a = 2 * std::numbers::pi * i / kCount;
        circle.push_back(
            {static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a))});
    }
    DrawNode* node = DrawNode::create();
    node->drawPolygon(circle.data(), kCount, Color4F{0, 1, 0, 1}, 1, Color4F{0, 1, 0, 1});
    const auto& commands = drawFrame(node);
    ASSERT_GE(commands.size(), 2U);
    std::size_t indices = 0;
    // Zero is a sound start for both extremes because the circle is centred on the origin.
    float minX = 0, maxX = 0;
    for (const RenderCommand& c : commands) {
        EXPECT_LE(c.vertexCount, 65535U);
        indices += c.indexCount;
        minX = std::min(minX, c.bounds.minX());
        maxX = std::max(maxX, c.bounds.maxX());
    }
    // Every fan triangle and every border quad is there, once.
    EXPECT_EQ(indices, 3U * (kCount - 2) + 6U * kCount);
    EXPECT_NEAR(minX, -101, 1e-2);
    EXPECT_NEAR(maxX, 101, 1e-2);
}

TEST_F(DrawNodeTest, ShapesAccumulateTakeTheNodeOpacityAndClearEmptiesThem) {
    DrawNode* node = DrawNode::create();
    node->drawTriangle({0, 0}, {10, 0}, {0, 10}, Color4F{1, 0, 0, 0.5F});
    node->drawSolidRect({20, 20}, {30, 40}, Color4F{0, 0, 1, 1});
    node->setOpacity(128);
    auto commands = drawFrame(node);
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].vertexCount, 7U);
    EXPECT_EQ(commands[0].indexCount, 9U);
    // The node's opacity multiplies the shape's own alpha: 0.5 * 128 = 64. The triangle was drawn
    // first, so its red leads the batch of 3 + 4 vertices.
    EXPECT_EQ(commands[0].firstColor, (engine::Color4B{255, 0, 0, 64}));
    EXPECT_EQ(commands[0].bounds, (Rect{{0, 0}, {30, 40}}));

    node->clear();
    EXPECT_TRUE(drawFrame(node).empty());
    const Vec2 line[] = {{0, 0}, {1, 1}};
    // Two points enclose no area, so the call adds nothing, border included; the node was cleared
    // above, so an empty frame proves it.
    node->drawPolygon(line, 2, Color4F{}, 1, Color4F{});
    EXPECT_TRUE(drawFrame(node).empty());
}

// Shapes built once and copied into other nodes draw exactly as if each node drew them, where
// each node stands, and a reused node keeps none of its earlier shapes.
TEST_F(DrawNodeTest, CopiedMeshesDrawAsTheShapesTheyCameFrom) {
    engine::RefPtr<DrawNode> built = DrawNode::create();
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    built->drawPolygon(square, 4, Color4F{1, 1, 1, 1}, 1, Color4F{0, 1, 0, 1});
    // Held: drawing the copy takes it off the scene.
    engine::RefPtr<DrawNode> drawn = DrawNode::create();
    drawn->drawPolygon(square, 4, Color4F{1, 1, 1, 1}, 1, Color4F{0, 1, 0, 1});
    drawn->setPosition(100, 50);
    // Copied out of the list, because drawing the next node replaces the recorded commands.
    const RenderCommand expected = drawFrame(drawn.get()).at(0);

    DrawNode* copied = DrawNode::create();
    // A shape to be forgotten: if clear() left it behind, the vertex count and the red first
    // colour would give it away.
    copied->drawTriangle({0, 0}, {1, 0}, {0, 1}, Color4F{1, 0, 0, 1});
    copied->clear();
    copied->addMeshes(built->getMeshes());
    copied->setPosition(100, 50);
    const auto commands = drawFrame(copied);
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].vertexCount, expected.vertexCount);
    EXPECT_EQ(commands[0].indexCount, expected.indexCount);
    EXPECT_EQ(commands[0].bounds, expected.bounds);
    EXPECT_EQ(commands[0].firstColor, expected.firstColor);
    ASSERT_EQ(copied->getMeshes().size(), 1U);
    EXPECT_EQ(copied->getMeshes()[0].worldVertices().size(),
              drawn->getMeshes()[0].worldVertices().size());
    for (std::size_t i = 0; i < copied->getMeshes()[0].worldVertices().size(); ++i) {
        EXPECT_EQ(copied->getMeshes()[0].worldVertices()[i].position,
                  drawn->getMeshes()[0].worldVertices()[i].position);
    }
}

// A run that reads no frame keeps no commands, and its nodes skip their vertices; turned back
// on, the same node draws as before.
TEST_F(DrawNodeTest, WithoutRecordingNothingIsKeptOrProjected) {
    DrawNode* node = DrawNode::create();
    node->drawTriangle({0, 0}, {10, 0}, {0, 10}, Color4F{1, 0, 0, 1});
    harness_.backend().setRecording(false);
    EXPECT_TRUE(drawFrame(node).empty());
    // The mesh itself is still there; just its world vertices are missing, and the recorded draw
    // below fills them in.
    EXPECT_TRUE(node->getMeshes()[0].worldVertices().empty());
    harness_.backend().setRecording(true);
    const auto commands = drawFrame(node);
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].vertexCount, 3U);
    EXPECT_EQ(node->getMeshes()[0].worldVertices().size(), 3U);
}

// Shapes left for the first drawn frame are built once, after the shapes drawn directly, and
// never in runs that read no frame; clearing drops them unbuilt.
TEST_F(DrawNodeTest, ShapesLeftForTheFirstDrawAreBuiltOnlyWhenAFrameIsRead) {
    int builds = 0;
    auto addSquare = [&builds](DrawNode& node) {
        ++builds;
        const Vec2 square[] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
        node.drawPolygon(square, 4, Color4F{0, 0, 1, 1}, 0, Color4F{0, 0, 1, 1});
    };
    DrawNode* node = DrawNode::create();
    node->drawTriangle({0, 0}, {10, 0}, {0, 10}, Color4F{1, 0, 0, 1});
    node->addShapesWhenDrawn(addSquare);
    harness_.backend().setRecording(false);
    // Two unread frames leave the callback waiting rather than using it up.
    drawFrame(node);
    drawFrame(node);
    EXPECT_EQ(builds, 0);
    harness_.backend().setRecording(true);
    drawFrame(node);
    const auto& commands = drawFrame(node);
    EXPECT_EQ(builds, 1);
    ASSERT_EQ(commands.size(), 1U);
    // With a border of 0 the square is a bare fan of 4 vertices, added behind the triangle's 3, so
    // red stays the first colour.
    EXPECT_EQ(commands[0].vertexCount, 3U + 4U);
    EXPECT_EQ(commands[0].firstColor, (engine::Color4B{255, 0, 0, 255}));

    DrawNode* asked = DrawNode::create();
    asked->addShapesWhenDrawn(addSquare);
    // Asking for the meshes also builds the waiting shapes, with no frame drawn.
    ASSERT_EQ(asked->getMeshes().size(), 1U);
    EXPECT_EQ(asked->getMeshes()[0].vertexCount(), 4U);
    EXPECT_EQ(builds, 2);
    DrawNode* cleared = DrawNode::create();
    cleared->addShapesWhenDrawn(addSquare);
    cleared->clear();
    EXPECT_TRUE(drawFrame(cleared).empty());
    EXPECT_EQ(builds, 2);
}

}  // namespace
