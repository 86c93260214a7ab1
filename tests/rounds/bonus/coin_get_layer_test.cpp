/*
 * Checks the short coin-gain animation, which shows an amount, fades out by itself and, unlike the
 * bonus panel, lets touches through to whatever lies beneath.
 */
#include "rounds/coin_get_layer.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/rounds/bonus/bonus_fixture.h"

namespace {

using CoinGain = bonus_testing::BootedGame;

TEST_F(CoinGain, ShowsThirtyPlaysItsTimelineOnceAndEndsInvisible) {
    auto* gain = zubrel::CoinGetLayer::create();
    ASSERT_NE(gain, nullptr);
    scene()->addChild(gain, 3);
    auto* coins = dynamic_cast<engine::ui::Text*>(gain->getChildByPath("coinget/Text_2"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "30");
    engine::Node* panel = gain->getChildByPath("coinget");
    // At 0.25 s the timeline shows the panel, and by 1.25 s it has hidden it.
    harness().step(0.25);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->getOpacity(), 0);
    harness().step(1);
    EXPECT_FALSE(panel->isVisible());
    // The layer doesn't remove itself when the timeline ends, so that is left to the code that
    // added it.
    EXPECT_EQ(gain->getParent(), scene());
}

TEST_F(CoinGain, TouchesKeepReachingTheScreensBeneath) {
    const int* reached = countTouchesBeneath();
    scene()->addChild(zubrel::CoinGetLayer::create(), 3);
    harness().tap({360, 700});
    EXPECT_EQ(*reached, 1);
}

}  // namespace
