/*
 * Runs frame animations on a sprite and checks which frame it shows as time passes. The atlas
 * fixture supplies the frames and the harness steps the actions. The sprite starts on
 * line_red.png, which is not part of the animation, so a restored frame can be told from an
 * animated one.
 */
#include "engine/sprites/animate.h"

#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "tests/engine/sprites/atlas_fixture.h"
#include "tests/support/harness.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using sprites_test::AtlasTest;

class AnimateTest : public AtlasTest {
  protected:
    // plain -> trim -> rot, a quarter second each (exact in binary).
    Animation* threeFrames() {
        return Animation::createWithSpriteFrames(
            {frame("plain.png"), frame("trim.png"), frame("rot.png")}, 0.25F);
    }
    Sprite* startSprite() {
        Sprite* sprite = Sprite::createWithSpriteFrameName("line_red.png");
        harness_.runEmptyScene()->addChild(sprite);
        return sprite;
    }

    testing_support::Harness harness_;
};

TEST_F(AnimateTest, SwapsFramesOnTimeAndTheSizeFollows) {
    Sprite* sprite = startSprite();
    Animation* animation = threeFrames();
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75F);
    sprite->runAction(Animate::create(animation));
    // Samples fall in the middle of a frame's quarter second, at 0.125 and then 0.375, away from
    // the moments of change.
    harness_.step(0.125);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("plain.png"));
    harness_.step(0.25);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("trim.png"));
    // The sprite takes the untrimmed original size, not the 10 x 8 left on the sheet.
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{30, 20}));
    // Time is now 0.875, past the 0.75 duration, so the action has ended and been removed.
    harness_.step(0.5);
    // Without restoring, the last frame stays.
    EXPECT_EQ(sprite->getSpriteFrame(), frame("rot.png"));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0U);
}

TEST_F(AnimateTest, RestoringBringsBackTheFirstFrameAtTheEndOfEachCycle) {
    Sprite* sprite = startSprite();
    Animation* animation = threeFrames();
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(engine::Repeat::create(Animate::create(animation), 2));
    // 0.875 is 0.125 into the second cycle; the next step reaches 1.625, beyond both cycles' 1.5.
    harness_.step(0.75 + 0.125);
    // Second cycle, first frame again: the cycle restarted from the sprite's own frame.
    EXPECT_EQ(sprite->getSpriteFrame(), frame("plain.png"));
    harness_.step(0.75);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("line_red.png"));
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{5, 5}));
}

TEST_F(AnimateTest, CacheKeepsAnimationsByNameAndBadInputIsRefused) {
    auto* cache = engine::AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("column_start"), nullptr);
    Animation* animation = threeFrames();
    cache->addAnimation(animation, "column_start");
    EXPECT_EQ(cache->getAnimation("column_start"), animation);
    // The cache is a singleton that the atlas fixture does not empty, so this also keeps the entry
    // from reaching other tests.
    cache->removeAll();
    EXPECT_EQ(cache->getAnimation("column_start"), nullptr);

    testing_support::LogCapture log;
    EXPECT_EQ(Animation::createWithSpriteFrames({}, 0.1F), nullptr);
    // One null among the frames refuses the whole animation; it is not skipped.
    EXPECT_EQ(Animation::createWithSpriteFrames({frame("plain.png"), nullptr}, 0.1F), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
