// The render-texture convention on the GL backend: drawn between frames, the texture
// shows upside down through a plain sprite and upright once the sprite is turned 180°.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/draw/render_texture.h"
#include "tests/support/gl_window_test.h"

namespace {

using namespace engine;

using RenderTextureGlTest = testing_support::GlWindowTest;

TEST_F(RenderTextureGlTest, PlainSpriteShowsTheDrawingFlippedAndTheTurnedSpriteUpright) {
    // Cups are built during play, between frames.
    Director::getInstance()->mainLoop();
    RenderTexture* rt = RenderTexture::create(8, 8);
    // The drawing: its bottom half red.
    LayerColor* bottomHalf = LayerColor::create(Color4B{255, 0, 0, 255}, 8, 4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(bottomHalf);
    rt->end();

    Sprite* plain = Sprite::createWithTexture(rt->getTexture());
    Sprite* turned = Sprite::createWithTexture(rt->getTexture());
    turned->setRotation(180);
    for (auto [sprite, x] : {std::pair{plain, 180.0F}, std::pair{turned, 540.0F}}) {
        sprite->setScale(40);
        sprite->setPosition(x, 640);
        scene_->addChild(sprite);
    }
    const std::vector<uint8_t> pixels = frame();

    EXPECT_EQ(at(pixels, 180, 720)[0], 255) << "plain: red on top";
    EXPECT_EQ(at(pixels, 180, 560)[0], 0);
    EXPECT_EQ(at(pixels, 540, 560)[0], 255) << "turned: red at the bottom, as drawn";
    EXPECT_EQ(at(pixels, 540, 720)[0], 0);
}

}  // namespace
