// The main menu's challenge button end to end: the menu hands over to the challenge selection,
// home goes back to the menu, and a card starts its mode, which plays.
#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/director/director.h"
#include "engine/ui/button.h"
#include "rounds/main_layer.h"
#include "screens/challenge_layer.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace {

using zubrel::ChallengeLayer;
using zubrel::GameState;
using zubrel::MainLayer;
namespace settings = zubrel::settings;

// Boots a game on its own data directory and brings it to the main menu with the challenges open,
// so that a test can begin with the menu's button.
class ChallengeFromTheMenu : public ::testing::Test {
  protected:
    ChallengeFromTheMenu() : boot_(data_) {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(boot_.reachMainScene());
        // A player past the first round: challenges open, gift and reminder already seen.
        settings::write(settings::kIsChallengeOpen, true);
        settings::write(settings::kIsShowCongratulation, true);
        settings::write(settings::kLastShowChristmasMissionDate, 20170102);
        // The main scene on stage was built before these settings were written, so a new one is
        // made that starts with them in place.
        goHome();
    }
    testing_support::Harness& harness() { return boot_.harness(); }
    MainLayer* round() {
        return dynamic_cast<MainLayer*>(harness().scene()->getChildren().front());
    }
    void goHome() {
        engine::Director::getInstance()->replaceScene(MainLayer::createScene());
        // Gives the new scene time to take over before round() looks for its first child.
        harness().step(0.25);
    }
    ChallengeLayer* selection() {
        for (engine::Node* child : round()->getChildren()) {
            if (auto* found = dynamic_cast<ChallengeLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    static void tapCentre(testing_support::Harness& harness, engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // The menu's challenge button, then the hand-over.
    void chooseChallenges() {
        engine::Node* menu = round()->getWelcomeLayer();
        ASSERT_NE(menu, nullptr);
        auto* button = dynamic_cast<engine::ui::Button*>(menu->findDescendant("btn_challenge"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        tapCentre(harness(), button);
        // The hand-over gets 0.75 seconds; the full second at the end lets the cards arrive before
        // one is tapped.
        harness().step(0.75);
        ASSERT_EQ(round()->getWelcomeLayer(), nullptr) << "the menu handed over";
        ASSERT_NE(selection(), nullptr);
        // The hand-over alone already sets SkilledMode, which is why the test picks the master
        // card to see a card's own mode take effect.
        EXPECT_EQ(round()->getGameType(), zubrel::SkilledMode);
        harness().step(1);
    }

    // Declared before boot_, which is built from it: members are destroyed in reverse order, so
    // the directory outlives the game.
    testing_support::TempDir data_;
    testing_support::GameBoot boot_;
};

TEST_F(ChallengeFromTheMenu, HomeReturnsToTheMenuAndACardPlaysItsMode) {
    chooseChallenges();
    // Held so that the new layer cannot get the old one's address and pass for it in the
    // comparison.
    const engine::RefPtr<MainLayer> first(round());
    harness().tap({360, 90});
    harness().step(2);
    ASSERT_NE(round(), first.get()) << "home built a new main scene";
    EXPECT_EQ(round()->getGameType(), zubrel::NormalMode);

    chooseChallenges();
    engine::Node* masterCard = nullptr;
    for (engine::Node* child : selection()->getChildren()) {
        // The holder is found by its number of children, and index 1 is the master card. If
        // nothing matches, the pointer stays null and tapCentre() reports it.
        if (child->getChildrenCount() == ChallengeLayer::kCards) {
            masterCard = child->getChildren()[1]->getChildByName("Button_bg");
        }
    }
    tapCentre(harness(), masterCard);
    // The price of two is taken at the release, before the mode starts; 18 left means the game
    // began with 20.
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 18);
    harness().step(0.75);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(round()->getGameType(), zubrel::MasterMode);
    ASSERT_TRUE(round()->isWaitingForTouch());

    // Any verdict will do here, since only the count of turns is checked. The loop ends with the
    // first turn or after 5 seconds.
    harness().hold({180, 400}, 0.8);
    for (double t = 0; t < 5 && round()->getTurnsPlayed() == 0; t += testing_support::kFrame) {
        harness().step();
    }
    EXPECT_EQ(round()->getTurnsPlayed(), 1);
}

}  // namespace
