/*
 * Checks what the retry button of the result panel does after a normal round and in challenge
 * modes. The challenge tests set the energy first, open the panel through the fixture, tap, and
 * then read the panel, the energy count and the recorded shop requests or sounds. They step the
 * harness by hand, which lets them look at the state between the tap and the start of the next
 * round.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/rounds/result/result_fixture.h"

namespace {

using result_testing::kNow;

class ResultRetry : public result_testing::ResultTest {
  protected:
    void tapRetry() { tapOn(panel->getRoot()->getChildByName("btn_retry")); }
};

TEST_F(ResultRetry, ANormalRetryStartsTheNextRoundAndClosesThePanel) {
    open(zubrel::NormalMode, 3);
    tapRetry();
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(main().isRoundOver());
}

TEST_F(ResultRetry, AChallengeWithTooLittleEnergyOpensTheShopAndKeepsThePanel) {
    state()->setEnergyCount(1);
    state()->setEnergyFullTime(kNow + 5700);
    open(zubrel::SkilledMode, 3);
    tapRetry();
    ASSERT_EQ(shopRequests.size(), 1U);
    EXPECT_EQ(shopRequests[0].first, zubrel::BuyType::Energy);
    EXPECT_TRUE(shopRequests[0].second) << "with the not-enough animation";
    // A full second is longer than the 0.75 seconds a paid retry takes below, so a start that was
    // merely delayed would be caught here.
    harness().step(1);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(state()->getEnergyCount(), 1);
    EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(panel->getRoot()->getChildByName("btn_retry"))
                    ->isEnabled());
}

TEST_F(ResultRetry, AChallengeRetryPaysTwoPointsAndStartsWhenTheHeartHasGone) {
    struct Case {
        int energy;
        bool heartSound;
    };
    for (const Case c : {Case{20, true}, Case{21, true}, Case{10, false}}) {
        SCOPED_TRACE(c.energy);
        state()->setEnergyCount(c.energy);
        state()->setEnergyFullTime(kNow + 3000);
        // Plays add up over the passes of this loop, so each pass compares with a count taken
        // before its own tap.
        const long hearts = effectPlays("audio/heartdown.mp3");
        open(zubrel::MasterMode, 3);
        tapRetry();
        EXPECT_EQ(state()->getEnergyCount(), c.energy - 2);
        EXPECT_EQ(effectPlays("audio/heartdown.mp3"), hearts + (c.heartSound ? 1 : 0));
        EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(
                         panel->getRoot()->getChildByPath("buttons_0/btn_home"))
                         ->isEnabled());
        harness().step(0.625);
        EXPECT_TRUE(panelShown()) << "the heart is still leaving";
        harness().step(0.125);
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(main().isRoundOver());
    }
}

}  // namespace
