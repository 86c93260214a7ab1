/*
 * Runs the bonus panel on a booted game and checks its payment, greeting, animation and ways of
 * closing. Each test opens the panel through open(), which adds it to the scene and then pays the
 * coins, so closing it later has no effect on the balance. The panel raises the game state's
 * high-level cover while it is open, and the ways of closing differ in when the cover comes down.
 */
#include "rounds/bonus_layer.h"

#include <gtest/gtest.h>

#include "content/game_state/settings_keys.h"
#include "engine/base/clock.h"
#include "engine/skeleton/armature_display.h"
#include "tests/rounds/bonus/bonus_fixture.h"

namespace {

using zubrel::BonusLayer;
namespace settings = zubrel::settings;

class BonusPanel : public bonus_testing::BootedGame {
  protected:
    // Opens a panel the way the main menu does: create, add, pay.
    BonusLayer* open() {
        BonusLayer* panel = BonusLayer::create();
        scene()->addChild(panel, 10);
        panel->addBonusCoins();
        return panel;
    }
    // Returns the first direct child that is an armature, or null if there is none.
    engine::skeleton::ArmatureDisplay* character(BonusLayer* panel) {
        for (engine::Node* child : panel->getChildren()) {
            if (auto* armature = dynamic_cast<engine::skeleton::ArmatureDisplay*>(child)) {
                return armature;
            }
        }
        return nullptr;
    }
};

TEST_F(BonusPanel, PaysThirtyCoinsAtOnceAndGreetsWithWelcomeOnlyTheFirstTime) {
    // Payments are measured from the balance found here, so the test doesn't depend on the
    // starting amount.
    const int coins = state()->getCoin();
    BonusLayer* first = open();
    EXPECT_EQ(state()->getCoin(), coins + 30);
    EXPECT_EQ(settings::read(settings::kLastBonusTime), engine::clock().unixSeconds());
    EXPECT_NE(labelOf(first, "welcome"), nullptr);
    EXPECT_EQ(labelOf(first, "welcome_back"), nullptr);
    EXPECT_NE(labelOf(first, "got_coins"), nullptr);
    EXPECT_TRUE(state()->getHighLevelCoverState());
    // Closing through this handler takes the cover down at once.
    first->btnCloseBtnClicked();
    EXPECT_FALSE(state()->getHighLevelCoverState());

    // No time has to pass before the second payment: addBonusCoins pays again straight away, so
    // any wait between bonuses has to be kept by the code that opens the panel.
    BonusLayer* second = open();
    EXPECT_NE(labelOf(second, "welcome_back"), nullptr);
    EXPECT_EQ(state()->getCoin(), coins + 60);
}

TEST_F(BonusPanel, TheCharacterPlaysReadyThenLightloop) {
    BonusLayer* panel = open();
    engine::skeleton::ArmatureDisplay* armature = character(panel);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getPosition(), (engine::Vec2{0, 1280}));
    // By 0.125 s ready is playing, and by 0.25 s lightloop has replaced it. That it still plays 5
    // s later shows that it repeats.
    harness().step(0.125);
    EXPECT_EQ(armature->getLastAnimationName(), "ready");
    harness().step(0.125);
    EXPECT_EQ(armature->getLastAnimationName(), "lightloop");
    harness().step(5);
    EXPECT_TRUE(armature->isPlaying());
}

TEST_F(BonusPanel, TheBackKeyClosesItKeepingTheCoinsAndHoldsTheCoverForAMoment) {
    const int coins = state()->getCoin();
    // Closing takes the panel off the scene; this reference keeps it alive for the checks that
    // follow.
    engine::RefPtr<BonusLayer> panel(open());
    harness().pressBack();
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(state()->getCoin(), coins + 30);
    EXPECT_EQ(effectsPlayed("audio/btn_default.mp3"), 1);
    // After the back key the cover outlasts the panel and is gone by 0.375 s.
    EXPECT_TRUE(state()->getHighLevelCoverState());
    harness().step(0.375);
    EXPECT_FALSE(state()->getHighLevelCoverState());
}

TEST_F(BonusPanel, TheMoreCoinsButtonClosesAtOnceAndTheBonusStaysPaid) {
    const int coins = state()->getCoin();
    engine::RefPtr<BonusLayer> panel(open());
    harness().tap(panel->getChildByName("btn_more_coin")->getPosition());
    EXPECT_EQ(panel->getParent(), nullptr);
    // Here the cover is down immediately, with no step of the clock in between.
    EXPECT_FALSE(state()->getHighLevelCoverState());
    EXPECT_EQ(state()->getCoin(), coins + 30);
}

TEST_F(BonusPanel, TouchesNeverReachTheSceneBeneath) {
    // The counting listener sits at z 2 and the panel at z 10, so the panel meets the tap first
    // and has to swallow it.
    const int* reached = countTouchesBeneath();
    open();
    harness().tap({360, 900});
    EXPECT_EQ(*reached, 0);
}

}  // namespace
