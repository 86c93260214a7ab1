// A first start as a player lives it: the gift, a normal round from the menu, the result, home.
#include <gtest/gtest.h>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/scene/child_of_type.h"
#include "rounds/result_layer.h"
#include "screens/congratulation_layer.h"
#include "screens/help_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::GameState;

// Plays the game from a first launch: the gift, the pour help, one round and the way back to the
// menu. The fixture boots with the menu up and leaves the help to the stored settings, so both
// gift and help appear on their own. The first test follows the player's path in order; the second
// follows the help's stored mark across a retry and a new boot.
class FirstStart : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        // Both members are read while RoundScenario::SetUp boots the game, so they have to be set
        // before it.
        menu_ = testing_support::GameBoot::Menu::Shown;
        help_ = testing_support::GameBoot::FirstRoundHelp::AsStored;
        RoundScenario::SetUp();
    }
};

TEST_F(FirstStart, TheGiftThenANormalRoundToItsResultAndBackHome) {
    engine::Node* menu = main().getWelcomeLayer();
    ASSERT_NE(menu, nullptr);
    auto* gift = engine::childOfType<zubrel::CongratulationLayer>(menu);
    ASSERT_NE(gift, nullptr);
    const int coins = GameState::getInstance()->getCoin();
    tapNode(gift->findDescendant("btn_get"));
    EXPECT_EQ(GameState::getInstance()->getCoin(), coins + 100);
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), "champagne");
    // The new-drink announcement closes with its button.
    tapNode(menu->findDescendant("btn_ok"));
    harness().step(0.5);

    // Emptied so that the events found below can come only from starting the round.
    harness().log().clear();
    startRound(zubrel::NormalMode);
    const std::string events = harness().log().text();
    EXPECT_NE(events.find("info: analytics event \"play\"\n"), std::string::npos);
    EXPECT_NE(events.find("info: analytics event \"play_normal\""), std::string::npos);
    auto* help = engine::childOfType<zubrel::HelpLayer>(&main());
    ASSERT_NE(help, nullptr) << "the first round explains the pour";
    // The help takes two taps, one for its page and one to close; until then the pour's finger
    // would not reach the glass.
    harness().tap(kFinger);
    harness().tap(kFinger);
    pourFor(SwapResult::Bad);
    harness().step(1.5);
    auto* result = engine::childOfType<zubrel::ResultLayer>(&main());
    ASSERT_NE(result, nullptr);
    harness().step(1);
    tapNode(result->findDescendant("btn_home"));
    harness().step();
    // main() is asked afresh: the menu and result pointers belong to the scene that was left and
    // must not be used from here.
    ASSERT_NE(main().getWelcomeLayer(), nullptr) << "home opens a new main scene with its menu";
    EXPECT_EQ(engine::childOfType<zubrel::ResultLayer>(&main()), nullptr);
}

TEST_F(FirstStart, TheHelpOpensByItselfOnlyAtTheFirstRoundOfTheInstallation) {
    startRound(zubrel::NormalMode);
    auto* help = engine::childOfType<zubrel::HelpLayer>(&main());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 4);
    // Read while the help is still open: the mark does not wait for the player to close it.
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kTutorialStatus), -1);
    // The help takes the first finger: a tap turns its page, the next closes it.
    harness().tap(kFinger);
    EXPECT_EQ(main().getTurnsPlayed(), 0);
    ASSERT_NE(engine::childOfType<zubrel::HelpLayer>(&main()), nullptr);
    harness().tap(kFinger);
    EXPECT_EQ(engine::childOfType<zubrel::HelpLayer>(&main()), nullptr);
    EXPECT_EQ(pourFor(SwapResult::Bad), SwapResult::Bad);
    harness().step(1.5);
    retry();
    harness().step(0.5);
    EXPECT_EQ(engine::childOfType<zubrel::HelpLayer>(&main()), nullptr)
        << "a retry does not explain again";

    // The mark was stored at once: a new process, even one killed without a save, keeps it.
    boot();
    startRound(zubrel::NormalMode);
    EXPECT_EQ(engine::childOfType<zubrel::HelpLayer>(&main()), nullptr);
    // Pouring with no tap in between also shows that nothing else takes the finger.
    EXPECT_EQ(pourFor(SwapResult::Perfect), SwapResult::Perfect);
}

}  // namespace
