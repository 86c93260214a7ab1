/*
 * Checks that a colour layer draws one untextured quad of the right size, place and colour. The
 * fixture's helper puts a layer alone on an empty scene, steps the headless harness and returns
 * the quad's bounds, which the tests compare with rectangles worked out by hand. They cover the
 * default window size, a running fade, anchor and rotation, and resizing after creation.
 */
#include "engine/draw/layer_color.h"

#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "tests/support/harness.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Rect;

class LayerColorTest : public ::testing::Test {
  protected:
    // Draws one frame with only the layer on stage and returns its quad's bounds.
    Rect drawnBounds(LayerColor* layer) {
        if (layer->getParent() != scene_) {
            scene_->removeAllChildren();
            scene_->addChild(layer);
        }
        harness_.step();
        const auto& commands = harness_.renderer().commands();
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the empty Rect
        // then avoids indexing an empty list.
        EXPECT_EQ(commands.size(), 1U);
        return commands.empty() ? Rect{} : commands[0].bounds;
    }

    testing_support::Harness harness_;
    engine::Scene* scene_ = harness_.runEmptyScene();
};

TEST_F(LayerColorTest, WindowLayerCoversTheVisibleAreaWithItsAlphaAsOpacity) {
    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 128});
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_EQ(shade->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(drawnBounds(shade), (Rect{{0, 0}, {720, 1280}}));
    const auto& quad = harness_.renderer().commands()[0];
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.firstColor, (Color4B{0, 0, 0, 128}));

    // A fade changes what is drawn.
    shade->runAction(engine::FadeTo::create(0.25F, 255));
    // The step of 0.5 is longer than the 0.25 fade, so the alpha has reached its end value.
    harness_.step(0.5);
    EXPECT_EQ(harness_.renderer().commands()[0].firstColor, (Color4B{0, 0, 0, 255}));
}

TEST_F(LayerColorTest, AnchorPlacesAndRotatesTheRectangle) {
    struct Case {
        const char* what;
        float width;
        engine::Vec2 anchor;
        engine::Vec2 position;
        float rotation;
        Rect expected;
    };
    const float w = 210;
    const float h = 370;
    // In the second case the anchor lies 210 of 580 units along the width, so x runs from -210 to
    // 370. In the third, x -210..0 and y 0..370 turn clockwise into x 0..370 and y 0..210.
    const Case cases[] = {
        {"drink stencil: anchor (1, 0) at the origin", w, {1, 0}, {0, 0}, 0, {{-w, 0}, {w, h}}},
        {"drink layer: spans -w..h below the interior",
         w + h,
         {w / (w + h), 0},
         {0, -h},
         0,
         {{-w, -h}, {w + h, h}}},
        {"stencil tilted 90 degrees clockwise about its anchor",
         w,
         {1, 0},
         {0, 0},
         90,
         {{0, 0}, {h, w}}},
    };
    for (const Case& c : cases) {
        LayerColor* layer = LayerColor::create(Color4B{255, 255, 255, 255}, c.width, h);
        layer->setAnchorPoint(c.anchor);
        layer->setPosition(c.position);
        layer->setRotation(c.rotation);
        const Rect bounds = drawnBounds(layer);
        // Rotation goes through floating-point sines and cosines, so the edges are compared with a
        // tolerance.
        EXPECT_NEAR(bounds.minX(), c.expected.minX(), 1e-3) << c.what;
        EXPECT_NEAR(bounds.minY(), c.expected.minY(), 1e-3) << c.what;
        EXPECT_NEAR(bounds.maxX(), c.expected.maxX(), 1e-3) << c.what;
        EXPECT_NEAR(bounds.maxY(), c.expected.maxY(), 1e-3) << c.what;
    }
}

TEST_F(LayerColorTest, ResizingRedrawsTheNewSize) {
    LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 40}, 100, 50);
    // Changing one side keeps the other: the height stays 50 here, and the width stays 30 below.
    layer->changeWidth(30);
    EXPECT_EQ(drawnBounds(layer), (Rect{{0, 0}, {30, 50}}));
    layer->changeHeight(5);
    EXPECT_EQ(drawnBounds(layer), (Rect{{0, 0}, {30, 5}}));
    layer->setContentSize({7, 8});
    EXPECT_EQ(drawnBounds(layer), (Rect{{0, 0}, {7, 8}}));
}

}  // namespace
