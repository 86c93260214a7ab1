/*
 * Checks which pixels a sprite shows and where. Most tests make a sprite from an atlas frame name
 * and compare the four mesh corners: positions in the sprite's own box, texture coordinates in the
 * sheet. The drawing test runs a scene for one step and reads the recorded command. Input that
 * cannot be shown must give no sprite, or leave the old frame in place.
 */
#include "engine/sprites/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "tests/engine/sprites/atlas_fixture.h"
#include "tests/support/harness.h"

namespace {

using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::headless::RenderCommand;
using sprites_test::AtlasTest;
using sprites_test::kSheetHigh;
using sprites_test::kSheetWide;

// Texture coordinate of a sheet pixel.
Vec2 uv(float x, float y) {
    // Sheet y runs down while mesh y runs up, so a frame's lower edge has the larger y here: the
    // trimmed frame's bottom-left (13, 4) goes with uv(20, 8).
    return {x / kSheetWide, y / kSheetHigh};
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

// Corners in mesh order: bottom-left, bottom-right, top-left, top-right.
void expectQuad(const Sprite& sprite, const Vec2 (&positions)[4], const Vec2 (&texCoords)[4]) {
    const auto& v = sprite.getMesh().localVertices();
    // A fatal assertion leaves just this helper, so a mesh of another size never reaches v[i],
    // while the calling test goes on.
    ASSERT_EQ(v.size(), 4U);
    const char* names[] = {"bottom-left", "bottom-right", "top-left", "top-right"};
    for (int i = 0; i < 4; ++i) {
        expectNear(v[i].position, positions[i], names[i]);
        expectNear(v[i].texCoord, texCoords[i], names[i]);
    }
}

TEST_F(AtlasTest, TrimmedFrameIsDrawnWhereItSatInTheOriginal) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    // Layout keeps the untrimmed 30 x 20 though the sheet stores 10 x 8 pixels, so x starts at (30
    // - 10) / 2 + 3 = 13 and y at (20 - 8) / 2 - 2 = 4.
    EXPECT_EQ(sprite->getContentSize(), (Size{30, 20}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5F, 0.5F}));
    // Centred in 30 x 20, moved by the offset (3, -2): x 13..23, y 4..12.
    expectQuad(*sprite, {{13, 4}, {23, 4}, {13, 12}, {23, 12}},
               {uv(20, 8), uv(30, 8), uv(20, 0), uv(30, 0)});

    // x becomes 30 - x, so 13..23 turns into 7..17; the corner order stays, and the texture x
    // values swap instead.
    sprite->setFlippedX(true);
    // Mirrored in the box, offset included; the picture runs right to left.
    expectQuad(*sprite, {{7, 4}, {17, 4}, {7, 12}, {17, 12}},
               {uv(30, 8), uv(20, 8), uv(30, 0), uv(20, 0)});
}

TEST_F(AtlasTest, RotatedFrameIsDrawnUpright) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("rot.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{16, 6}));
    // Stored turned clockwise in x 40..46, y 0..16: the upright top-left is the stored top-right.
    expectQuad(*sprite, {{0, 0}, {16, 0}, {0, 6}, {16, 6}},
               {uv(40, 0), uv(40, 16), uv(46, 0), uv(46, 16)});
    // In a turned frame, upright up and down lie along the sheet's x, so this flip swaps 40 and 46
    // and leaves the sheet's y alone.
    sprite->setFlippedY(true);
    expectQuad(*sprite, {{0, 0}, {16, 0}, {0, 6}, {16, 6}},
               {uv(46, 0), uv(46, 16), uv(40, 0), uv(40, 16)});
}

TEST_F(AtlasTest, SwappingTheFrameChangesTheSize) {
    Sprite* heart = Sprite::createWithSpriteFrameName("plain.png");
    heart->setSpriteFrame("trim.png");
    EXPECT_EQ(heart->getContentSize(), (Size{30, 20}));
    EXPECT_EQ(heart->getSpriteFrame(), frame("trim.png"));
    testing_support::LogCapture log;
    heart->setSpriteFrame("missing.png");
    EXPECT_EQ(heart->getSpriteFrame(), frame("trim.png"));
    EXPECT_TRUE(log.contains("missing.png"));

    root_.write("texture/flag.png", testing_support::pngBytes(40, 28, engine::Color4B{}));
    heart->setTexture("flag.png");
    EXPECT_EQ(heart->getContentSize(), (Size{40, 28}));
    expectNear(heart->getMesh().localVertices()[3].texCoord, {1, 0}, "whole picture");
}

TEST_F(AtlasTest, DrawsOneTintedQuadInWorldSpaceAndNothingWithoutTexture) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    Sprite* empty = Sprite::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setPosition(100, 200);
    sprite->setScale(2);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(51);
    scene->addChild(empty);
    scene->addChild(sprite);
    harness.step();

    const auto& commands = harness.renderer().commands();
    // The empty sprite is in the scene too, so a single command shows that it drew nothing.
    ASSERT_EQ(commands.size(), 1U);
    const RenderCommand& quad = commands[0];
    EXPECT_EQ(quad.texture, frame("plain.png")->getTexture());
    EXPECT_EQ(quad.vertexCount, 4U);
    EXPECT_EQ(quad.indexCount, 6U);
    EXPECT_EQ(quad.blend, engine::BlendMode::Alpha);
    // Opacity goes into alpha alone; colour multiplied by it would have 51 in red, not 255.
    EXPECT_EQ(quad.firstColor, (engine::Color4B{255, 128, 0, 51}));
    // 20 x 10 scaled by 2 about its centre at (100, 200).
    EXPECT_EQ(quad.bounds, (engine::Rect{{80, 190}, {40, 20}}));
    EXPECT_EQ(empty->getContentSize(), (Size{0, 0}));
}

TEST_F(AtlasTest, FilesThatCannotBeShownMakeNoSprite) {
    root_.write("texture/body.png", "not a picture");
    testing_support::LogCapture log;
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("body.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // A picture that fails to decode must not leave a cache entry behind.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("body.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setTexture("body.png");
    EXPECT_EQ(sprite->getSpriteFrame(), frame("plain.png"));
}

}  // namespace
