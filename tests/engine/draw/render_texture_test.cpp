/*
 * Checks drawing into a texture and which way up the result appears, using the headless renderer's
 * commands and the sprites' vertices instead of pixels. Drawing goes through beginWithClear,
 * render and end in that order, and the commands can be read straight afterwards without stepping
 * a frame. The sprite tests do need a step, since it fills in the world vertices they read. The
 * last test runs without a harness, and so without a renderer.
 */
#include "engine/draw/render_texture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "tests/support/harness.h"
#include "tests/support/log_capture.h"

namespace {

using engine::RenderTexture;
using engine::Sprite;
using engine::Vertex;
using Kind = engine::headless::RenderCommand::Kind;

// The texture rows shown along the top edge of a sprite as last drawn: its highest vertices.
float topEdgeRow(const Sprite& sprite) {
    // Needs a sprite that has been drawn. Either end of the top edge will do, as both carry the
    // same row when the sprite is upright or turned by 180 degrees.
    const auto& world = sprite.getMesh().worldVertices();
    const auto top = std::max_element(
        world.begin(), world.end(),
        [](const Vertex& a, const Vertex& b) { return a.position.y < b.position.y; });
    return top->texCoord.y;
}

TEST(RenderTextureTest, RendersASubtreeAtOnceInTheTexturesOwnSpace) {
    testing_support::Harness harness;
    RenderTexture* rt = RenderTexture::create(238, 415);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 238);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 415);

    // The outline: a node at (w + 14, 40) holding a piece anchored (1, 0).
    engine::Node* outline = engine::Node::create();
    outline->setPosition(224, 40);
    engine::LayerColor* piece = engine::LayerColor::create({255, 255, 255, 255}, 14, 372);
    piece->setAnchorPoint({1, 0});
    piece->setPosition(-210, -1);
    outline->addChild(piece);

    rt->beginWithClear(0, 0, 0, 0);
    rt->render(outline);
    rt->end();
    const auto& commands = harness.renderer().commands();
    ASSERT_EQ(commands.size(), 3U);
    EXPECT_EQ(commands[0].kind, Kind::PushRenderTarget);
    EXPECT_EQ(commands[0].texture, rt->getTexture());
    // The nested offsets add up: the piece's anchor, its bottom right corner, lands at (224 - 210,
    // 40 - 1) = (14, 39), and its width of 14 reaches back to x = 0.
    EXPECT_EQ(commands[1].bounds, (engine::Rect{{0, 39}, {14, 372}}));
    EXPECT_EQ(commands[2].kind, Kind::PopRenderTarget);
}

TEST(RenderTextureTest, PlainSpriteOfTheTextureShowsItFlippedAndTheGameTurnsIt) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    RenderTexture* rt = RenderTexture::create(40, 30);
    // The texture's first row is the drawing's bottom (row 0 = texture coordinate 0).
    Sprite* plain = Sprite::createWithTexture(rt->getTexture());
    Sprite* turned = Sprite::createWithTexture(rt->getTexture());
    turned->setAnchorPoint({0, 1});
    turned->setRotation(180);
    turned->setPosition(14, -40);
    scene->addChild(plain);
    scene->addChild(turned);
    scene->addChild(rt);
    harness.step();

    EXPECT_EQ(topEdgeRow(*plain), 0) << "a plain sprite shows the drawing's bottom at its top";
    EXPECT_EQ(topEdgeRow(*turned), 1) << "turned 180 degrees the drawing is upright";
    EXPECT_EQ(topEdgeRow(*rt->getSprite()), 1) << "the render texture's own sprite is upright";
    EXPECT_EQ(rt->getSprite()->getAnchorPoint(), (engine::Vec2{0.5F, 0.5F}));
    // Turned about its top-left corner: it hangs to the left of and below (14, -40).
    const auto& world = turned->getMesh().worldVertices();
    // The 40 by 30 sprite turns half a circle about that corner and ends up covering x -26..14 and
    // y -40..-10.
    for (const Vertex& v : world) {
        EXPECT_LE(v.position.x, 14 + 1e-3);
        EXPECT_GE(v.position.y, -40 - 1e-3);
    }
}

TEST(RenderTextureTest, WithoutRendererOrSizeNothingHappens) {
    testing_support::LogCapture log;
    // The director is shared by the whole process, so this holds just when no harness is alive.
    ASSERT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(engine::Node::create());
    rt->end();
    EXPECT_TRUE(log.contains("no renderer"));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    // No frame loop runs here to release the autoreleased objects, so the pool is emptied by hand.
    engine::AutoreleasePool::getInstance()->drain();
}

}  // namespace
