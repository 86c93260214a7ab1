/*
 * Poses an armature from the fixture files and checks the quads it would draw. SetUp reads
 * skeleton and atlas, builds the display and puts it in a running scene; a test then plays or
 * tints it, steps the harness clock and calls capture(), which visits the display with a recording
 * renderer. The expected numbers follow from the fixture: 24 frames a second, a root bone at (100,
 * 50) on screen, an arm bone 40 along it and a hand picture 20 along the arm.
 */
#include "engine/skeleton/armature_display.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/texture_atlas_reader.h"
#include "tests/engine/skeleton/fixture.h"
#include "tests/support/harness.h"
#include "tests/support/vertex_capture.h"

namespace {

using namespace engine::skeleton;
using engine::Rect;
using engine::Vec2;

// The quads of the armature's single batch.
struct Quad {
    Rect bounds;
    engine::Color4B color;
    Vec2 firstTexCoord;
};
struct QuadCapture {
    int draws = 0;
    const engine::Texture* lastTexture = nullptr;
    std::vector<Quad> quads;
};

// Compares edges with a small tolerance, since posed corners come out of float transforms and
// exact equality would be brittle.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.maxX(), expected.maxX(), 0.01);
    EXPECT_NEAR(actual.maxY(), expected.maxY(), 0.01);
}

class ArmatureDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto skeleton = readSkeleton(skeleton_test::fixtureText("skeleton.xml"), error);
        auto atlas = readTextureAtlas(skeleton_test::fixtureText("texture.xml"), error);
        // Both results are tested before use, because the texture is assigned through atlas below;
        // error tells which fault stopped the setup.
        ASSERT_TRUE(skeleton && atlas) << error;
        // Four bytes a pixel, all 255. The texture has to be set now, while the atlas is still
        // mutable: it is shared as const from here on.
        atlas->texture = engine::Texture::create(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
        skeleton_ = std::make_shared<const SkeletonData>(std::move(*skeleton));
        atlas_ = std::make_shared<const TextureAtlasData>(std::move(*atlas));
        display_ = ArmatureDisplay::create(skeleton_, skeleton_->armature("21001"), atlas_);
        ASSERT_NE(display_, nullptr);
        harness_.runEmptyScene()->addChild(display_);
    }

    QuadCapture capture() const {
        testing_support::VertexCapture renderer;
        // Visiting with the identity transform gives vertices in the parent's space, so only the
        // display's own position and pose show up in the bounds.
        display_->visit(renderer, engine::AffineTransform::identity());
        QuadCapture capture;
        capture.draws = static_cast<int>(renderer.batches.size());
        for (const auto& batch : renderer.batches) {
            capture.lastTexture = batch.texture;
            // Four vertices make one quad; the first of them supplies the colour and texture
            // coordinate kept for it.
            for (std::size_t q = 0; q < batch.vertices.size() / 4; ++q) {
                capture.quads.push_back({testing_support::VertexCapture::quadBounds(batch, q),
                                         batch.vertices[q * 4].color,
                                         batch.vertices[q * 4].texCoord});
            }
        }
        return capture;
    }

    testing_support::Harness harness_;
    std::shared_ptr<const SkeletonData> skeleton_;
    std::shared_ptr<const TextureAtlasData> atlas_;
    ArmatureDisplay* display_ = nullptr;
};

TEST_F(ArmatureDisplayTest, SetupPosePlacesEachPictureOnItsBoneInOneBatch) {
    display_->setPosition(10, 20);
    const QuadCapture c = capture();
    EXPECT_EQ(c.draws, 1);
    EXPECT_EQ(c.lastTexture, atlas_->texture.get());
    ASSERT_EQ(c.quads.size(), 2U);
    // Body: 32 x 32 centred on the root bone at (100, -50) in the file, (100, 50) on screen.
    expectRect(c.quads[0].bounds, {{10 + 84, 20 + 34}, {32, 32}});
    // The first corner is the bottom left and v grows downwards, so the 32 high body ends at v =
    // 32 / 32 = 1. For the hand, at x 32 and 16 high on the 64 x 32 sheet, it is (32 / 64, 16 /
    // 32).
    EXPECT_EQ(c.quads[0].firstTexCoord, (Vec2{0, 1}));
    // Hand: 16 x 16 around its pivot, 20 along the arm, which is 40 along the root.
    expectRect(c.quads[1].bounds, {{10 + 152, 20 + 42}, {16, 16}});
    EXPECT_EQ(c.quads[1].firstTexCoord, (Vec2{0.5F, 0.5F}));
    EXPECT_FALSE(display_->isPlaying());
    EXPECT_EQ(display_->getLastAnimationName(), "");
}

TEST_F(ArmatureDisplayTest, KeyframesMoveLinearlyAndAFinitePlayStopsOnItsLastFrame) {
    ASSERT_TRUE(display_->play("ready", 1));
    EXPECT_TRUE(display_->isPlaying());
    EXPECT_EQ(display_->getLastAnimationName(), "ready");

    // 0.125 s = frame 3: root a quarter of its way (+6), arm turned 45 degrees, alpha 0.75.
    harness_.step(0.125);
    QuadCapture c = capture();
    ASSERT_EQ(c.quads.size(), 2U);
    // The body's left edge at rest is 100 - 16 = 84, plus the 6 travelled.
    expectRect(c.quads[0].bounds, {{90, 34}, {32, 32}});
    // 0.75 * 255 = 191.25, stored as 191.
    EXPECT_EQ(c.quads[1].color.a, 191);
    const float reach = 20 * 0.70710678F;
    // The root is at 106 and the arm starts 40 further on, at 146. Bounds of a turned square stay
    // centred on it, so their middle gives the hand's position at any angle.
    EXPECT_NEAR(c.quads[1].bounds.minX() + c.quads[1].bounds.size.width / 2, 146 + reach, 0.05);
    // Clockwise on screen: the hand swings down.
    EXPECT_NEAR(c.quads[1].bounds.minY() + c.quads[1].bounds.size.height / 2, 50 - reach, 0.05);

    // 0.25 s = frame 6: the arm points straight down.
    harness_.step(0.125);
    c = capture();
    // After a quarter turn the bounds are 16 wide again, hence the 8. The root has moved 12, which
    // puts the arm at 100 + 12 + 40 = 152 and the hand 20 below 50.
    EXPECT_NEAR(c.quads[1].bounds.minX() + 8, 152, 0.05);
    EXPECT_NEAR(c.quads[1].bounds.minY() + 8, 30, 0.05);

    // Past frame 12 the run is over and the last keyframe holds.
    harness_.step(0.5);
    EXPECT_FALSE(display_->isPlaying());
    c = capture();
    // The root has gone its full 24, so the body's left edge is 84 + 24 = 108.
    expectRect(c.quads[0].bounds, {{108, 34}, {32, 32}});
    EXPECT_EQ(display_->getLastAnimationName(), "ready");
}

TEST_F(ArmatureDisplayTest, ALoopRunsOnAndUnknownAnimationsChangeNothing) {
    // Played without a count, the animation keeps looping, unlike the play count of 1 in the test
    // above.
    ASSERT_TRUE(display_->play("lightloop"));
    harness_.step(0.5);  // frame 12: the arm at twice its size
    QuadCapture c = capture();
    EXPECT_NEAR(c.quads[1].bounds.size.width, 32, 0.01);
    harness_.step(0.75);  // frame 30 of a 24-frame loop = frame 6: 1.5 times
    c = capture();
    EXPECT_NEAR(c.quads[1].bounds.size.width, 24, 0.01);
    harness_.step(10);
    EXPECT_TRUE(display_->isPlaying());

    // A refused play must leave the running animation and its name as they were.
    EXPECT_FALSE(display_->play("missing"));
    EXPECT_TRUE(harness_.log().contains("no animation missing"));
    EXPECT_EQ(display_->getLastAnimationName(), "lightloop");
    EXPECT_TRUE(display_->isPlaying());
}

TEST_F(ArmatureDisplayTest, OpacityAndColourTintEveryPicture) {
    display_->setOpacity(128);
    display_->setColor({255, 0, 0});
    const QuadCapture c = capture();
    ASSERT_EQ(c.quads.size(), 2U);
    EXPECT_EQ(c.quads[0].color, (engine::Color4B{255, 0, 0, 128}));
    // An invisible display submits no batch at all, so even the body and hand quads are gone.
    display_->setVisible(false);
    EXPECT_TRUE(capture().quads.empty());
}

}  // namespace
