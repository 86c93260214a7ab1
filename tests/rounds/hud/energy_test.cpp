/*
 * Checks what starting a round costs and how energy grows back. spendEnergy takes two points,
 * moves the time at which energy is full again and runs the given callback, after an animation if
 * there is a HUD. With too little energy it returns false and the shop opens instead. The same
 * figures hold throughout: 20 points are full, and one point takes 300 s.
 */
#include "rounds/energy.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/rounds/hud/hud_fixture.h"

namespace {

using hud_testing::kNow;
using zubrel::BuyType;

class SpendEnergyTest : public hud_testing::HudTest {};

TEST_F(SpendEnergyTest, EveryModeThatCostsEnergyPaysByOneRule) {
    struct Case {
        int energy;
        int fullTimeAhead;
        bool spent;
        int energyAfter;
        int fullTimeAheadAfter;
        const char* timeTextOneSecondLater;  // null: hidden
    };
    // Spending two points moves the full time 600 s further, as in 5450 to 6050. From 21 one point
    // is missing afterwards, so the full time is 300 s ahead. The text shows the rest of the
    // current 300 s: one second later 6049 s remain, which is 20 whole points and 49 s, hence
    // 00:49.
    const Case cases[] = {
        {20, 0, true, 18, 600, "04:59"},  // the time to the next point, not to full
        {21, 0, true, 19, 300, "04:59"},
        {25, -50, true, 23, -50, nullptr},  // above 21 the full time stays
        {18, 600, true, 16, 1200, "04:59"},
        {2, 5450, true, 0, 6050, "00:49"},
        {1, 5730, false, 1, 5730, "00:29"},  // refused: the shop opens instead
        {0, 6000, false, 0, 6000, "04:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "energy " << c.energy);
        harness().clock().setUnixTime(kNow);
        // The fixture collects requests across the whole test, so each row starts from an empty
        // list.
        shopRequests.clear();
        makeHud(c.energy, kNow + c.fullTimeAhead);
        hud->setGameType(zubrel::SkilledMode);
        int started = 0;

        EXPECT_EQ(zubrel::spendEnergy(hud, [&] { ++started; }), c.spent);
        EXPECT_EQ(state()->getEnergyCount(), c.energyAfter);
        EXPECT_EQ(state()->getEnergyFullTime(), kNow + c.fullTimeAheadAfter);
        EXPECT_EQ(shopRequests.size(), c.spent ? 0U : 1U);
        if (!c.spent && !shopRequests.empty()) {
            EXPECT_EQ(shopRequests[0], std::make_pair(BuyType::Energy, true));
        }

        // The clock is moved by hand and the tick called directly, so exactly one second has
        // passed for the time text.
        harness().clock().setUnixTime(kNow + 1);
        hud->updateState(1);
        auto* time = dynamic_cast<engine::ui::Text*>(hudNode("energy_full_time"));
        EXPECT_EQ(time->isVisible(), c.timeTextOneSecondLater != nullptr);
        if (c.timeTextOneSecondLater) {
            EXPECT_EQ(time->getString(), c.timeTextOneSecondLater);
        }

        // The mode starts once the heart has fallen: 0.7 s after the spend.
        harness().step(0.65625);
        EXPECT_EQ(started, 0);
        harness().step(0.0625);
        EXPECT_EQ(started, c.spent ? 1 : 0);
        hud->removeFromParent();
    }
}

// There is no animation to wait for without a HUD, so the callback has already run when
// spendEnergy returns. A refusal returns false and leaves both the callback and the energy alone.
TEST_F(SpendEnergyTest, WithoutAHudTheModeStartsAtOnce) {
    state()->setEnergyCount(20);
    int started = 0;
    EXPECT_TRUE(zubrel::spendEnergy(nullptr, [&] { ++started; }));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(state()->getEnergyCount(), 18);

    state()->setEnergyCount(1);
    EXPECT_FALSE(zubrel::spendEnergy(nullptr, [&] { ++started; }));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(state()->getEnergyCount(), 1);
}

TEST(EnergyRules, RegenerationMatchesWhatTheGameStateDoesOnLoading) {
    struct Case {
        int energy;
        int64_t remaining;
        int expected;
    };
    // The energy is 20 less the missing points, with a started 300 s counted as a whole point: 601
    // s is three points and gives 17, even though 18 was stored. At 5701 s all 20 points would be
    // missing, and the stored 3 is kept instead. Values of 20 and above stay as they are.
    const Case cases[] = {
        {18, 601, 17}, {18, 600, 18}, {18, 300, 19}, {18, 1, 19},  {18, 0, 20},
        {18, -1, 20},  {3, 5700, 1},  {3, 5701, 3},  {20, -9, 20}, {25, 100, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zubrel::regeneratedEnergy({c.energy, 1000 + c.remaining}, 1000), c.expected)
            << c.energy << " with " << c.remaining << " s to full";
    }
}

}  // namespace
