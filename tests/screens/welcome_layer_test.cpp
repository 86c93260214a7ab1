/*
 * Checks the main menu from its building to the scenes its buttons lead to. Building it writes the
 * start values on a first run and may open a gift or a seasonal reminder; the bonus check that
 * follows asks the host for the network time, and the answer arrives a little later. Saved
 * settings, the best score, the coins and the test clock decide what appears, so the tests set
 * them before they build the menu. Most of them first mark the gift as shown, which keeps its
 * layer out of the way.
 */
#include "screens/welcome_layer.h"

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <string>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/ui/button.h"
#include "rounds/bonus_layer.h"
#include "screens/christmas_mission_layer.h"
#include "screens/congratulation_layer.h"
#include "screens/help_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::GameState;
using zubrel::WelcomeLayer;
namespace settings = zubrel::settings;

// Noon UTC of the dates the reminder cases use.
constexpr int64_t k25Dec2016 = 1482667200;
// Eight days of 86400 seconds after the first date, and the next constant is one more day on.
constexpr int64_t k2Jan2017 = 1483358400;
constexpr int64_t k3Jan2017 = 1483444800;

class MainMenu : public screens_testing::ScreenTest {
  protected:
    // Builds the menu as the round controller does: create, add at z-order 1, check the bonus.
    WelcomeLayer* build() {
        // The scene owns the menu, so the returned pointer is good only until the menu is removed,
        // unless a test holds a reference.
        WelcomeLayer* menu = WelcomeLayer::create();
        scene()->addChild(menu, 1);
        menu->checkBonus();
        return menu;
    }
    // Counts direct children only, so a layer opened twice gives 2 and fails a check for 1.
    template <typename T>
    static int childrenOf(engine::Node* menu) {
        const auto& children = menu->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](auto* child) {
            return dynamic_cast<T*>(child) != nullptr;
        }));
    }
    // Gives null when the path is missing or the node there is not a button.
    static engine::ui::Button* button(WelcomeLayer* menu, const char* name) {
        return dynamic_cast<engine::ui::Button*>(
            menu->getChildByPath(std::string("welcome/") + name));
    }
    // Skips the first-run gift and the seasonal reminder (shown after the season).
    static void giftAlreadyShown() {
        settings::write(settings::kIsShowCongratulation, true);
        // Dates are stored as year * 10000 + month * 100 + day, here 2 January 2017, the last day
        // on which the reminder opens.
        settings::write(settings::kLastShowChristmasMissionDate, 20170102);
    }
    // Counts over everything logged so far and not per menu, so the expected numbers add up across
    // several builds.
    int logLines(const std::string& text) {
        const auto& lines = harness().log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(MainMenu, AFreshInstallWritesTheStartValuesAndShowsTheGiftWithoutTheReminder) {
    WelcomeLayer* menu = build();
    GameState* state = GameState::getInstance();
    for (const char* key : {"skilled_best_score", "master_best_score", "perfect_best_score"}) {
        EXPECT_EQ(state->getValue(key), "0") << key;
    }
    EXPECT_EQ(state->getEnergyCount(), 20);
    // The first launch clears its own flag, so later builds do not write the start values over the
    // player's.
    EXPECT_FALSE(settings::read(settings::kIsFirstLaunch));
    EXPECT_TRUE(settings::read(settings::kIsShowCongratulation));
    EXPECT_EQ(childrenOf<zubrel::CongratulationLayer>(menu), 1);
    EXPECT_EQ(childrenOf<zubrel::ChristmasMissionLayer>(menu), 0);
    // The gift takes precedence, and the date stays at 0 so that the reminder is not counted as
    // shown.
    EXPECT_EQ(settings::read(settings::kLastShowChristmasMissionDate), 0);
}

TEST_F(MainMenu, TheSeasonalReminderOpensOncePerDayAndNeverAfterTheSeason) {
    giftAlreadyShown();
    struct Step {
        int64_t now;
        bool opens;
        int stored;
    };
    // The same noon twice: the first build finds the 24th stored, opens the reminder and stores
    // the 25th; the second finds today's date and stays quiet.
    const Step steps[] = {{k25Dec2016, true, 20161225}, {k25Dec2016, false, 20161225}};
    settings::write(settings::kLastShowChristmasMissionDate, 20161224);
    for (const Step& step : steps) {
        harness().clock().setUnixTime(step.now);
        WelcomeLayer* menu = build();
        EXPECT_EQ(childrenOf<zubrel::ChristmasMissionLayer>(menu), step.opens ? 1 : 0);
        EXPECT_EQ(settings::read(settings::kLastShowChristmasMissionDate), step.stored);
        menu->removeFromParent();
    }
    settings::write(settings::kLastShowChristmasMissionDate, 20161231);
    // On 2 January the reminder still opens. On the 3rd the stored date is again a day old, so it
    // is the end of the season and not the daily limit that keeps it closed.
    const Step later[] = {{k2Jan2017, true, 20170102}, {k3Jan2017, false, 20170102}};
    for (const Step& step : later) {
        harness().clock().setUnixTime(step.now);
        WelcomeLayer* menu = build();
        EXPECT_EQ(childrenOf<zubrel::ChristmasMissionLayer>(menu), step.opens ? 1 : 0);
        EXPECT_EQ(settings::read(settings::kLastShowChristmasMissionDate), step.stored);
        menu->removeFromParent();
    }
}

TEST_F(MainMenu, TheBonusIsAskedForFromABestOfTenAndPaysThirtyOnce) {
    giftAlreadyShown();
    GameState* state = GameState::getInstance();
    // One below the limit of ten, so the host is not even asked.
    state->saveBestScore(9);
    WelcomeLayer* menu = build();
    harness().step(0.125);
    EXPECT_EQ(logLines("DesktopHost: network time"), 0);
    menu->removeFromParent();

    state->saveBestScore(10);
    const int coins = state->getCoin();
    menu = build();
    // The answer comes with a delay, and the bonus is paid only when it arrives, not in
    // checkBonus() itself.
    harness().step(0.125);
    EXPECT_EQ(logLines("DesktopHost: network time"), 1);
    EXPECT_EQ(childrenOf<zubrel::BonusLayer>(menu), 1);
    EXPECT_EQ(state->getCoin(), coins + 30);
    menu->removeFromParent();

    // The same day again: the host does not confirm, no second bonus.
    menu = build();
    harness().step(0.125);
    EXPECT_EQ(childrenOf<zubrel::BonusLayer>(menu), 0);
    EXPECT_EQ(state->getCoin(), coins + 30);
}

TEST_F(MainMenu, AHostAnswerAfterTheMenuLeftIsDropped) {
    giftAlreadyShown();
    GameState* state = GameState::getInstance();
    state->saveBestScore(10);
    const int coins = state->getCoin();
    // The extra reference keeps the menu alive after its removal, so the answer meets a menu that
    // exists but is no longer in the scene.
    engine::RefPtr<WelcomeLayer> menu(build());
    menu->removeFromParent();
    harness().step(0.125);
    EXPECT_EQ(childrenOf<zubrel::BonusLayer>(menu.get()), 0);
    // Now the menu is released as well, and the time that follows must pass without anything
    // reaching it or paying coins.
    menu.reset();
    harness().step(0.125);
    EXPECT_EQ(state->getCoin(), coins);
}

TEST_F(MainMenu, TheDrinkShopButtonWobblesFromSixtyCoins) {
    giftAlreadyShown();
    GameState::getInstance()->saveCoin(59);
    WelcomeLayer* menu = build();
    EXPECT_EQ(button(menu, "btn_buy")->getNumberOfRunningActions(), 0U);
    // The amount passed in decides, not the saved one, which is still 59.
    menu->adjustButtonsAnim(60);
    EXPECT_EQ(button(menu, "btn_buy")->getNumberOfRunningActions(), 1U);
    harness().step(0.15);
    EXPECT_NE(button(menu, "btn_buy")->getRotation(), 0);
    menu->adjustButtonsAnim(59);
    // Dropping below sixty also sets the rotation back to 0, so the button does not stay tilted
    // where the wobble stopped.
    EXPECT_EQ(button(menu, "btn_buy")->getRotation(), 0);
}

TEST_F(MainMenu, LockedChallengesShowTheLockAndTheBottomRowSplitsTheWidth) {
    giftAlreadyShown();
    WelcomeLayer* menu = build();
    engine::ui::Button* challenge = button(menu, "btn_challenge");
    ASSERT_NE(challenge, nullptr);
    EXPECT_FALSE(challenge->isEnabled());
    ASSERT_EQ(challenge->getChildrenCount() > 0, true);
    EXPECT_EQ(button(menu, "btn_normal")->getTitleText(), strings("normal"));
    // 108 and 612 add up to 720, so the outer buttons have equal margins on a screen of that
    // width.
    EXPECT_FLOAT_EQ(button(menu, "btn_change")->getPositionX(), 108);
    EXPECT_FLOAT_EQ(button(menu, "btn_facebook")->getPositionX(), 612);
    // The buttons of each pair keep a gap: they never touch.
    for (const auto& [left, right] :
         {std::pair{"btn_change", "btn_buy"}, std::pair{"btn_message", "btn_facebook"}}) {
        // The boxes are compared and not the positions, so wider buttons would also break the gap
        // of 16.
        EXPECT_GE(button(menu, right)->getBoundingBox().minX() -
                      button(menu, left)->getBoundingBox().maxX(),
                  16)
            << left << " and " << right;
    }
    EXPECT_FALSE(menu->getChildByPath("welcome/btn_message/red_pot")->isVisible());
    EXPECT_FALSE(menu->getChildByPath("welcome/txt_start")->isVisible());
}

TEST_F(MainMenu, OneBackPressAsksTheHostForTheExitDialogOnce) {
    giftAlreadyShown();
    build();
    harness().pressBack();
    EXPECT_EQ(logLines("DesktopHost: dialog \"" + strings("exit_message") + "\""), 1);
}

TEST_F(MainMenu, TheHelpButtonOpensTheHelpOverTheMenu) {
    giftAlreadyShown();
    WelcomeLayer* menu = build();
    // The position within the parent is used as the tap point, which holds while the parent is
    // neither moved nor scaled.
    harness().tap(button(menu, "btn_help")->getPosition());
    EXPECT_EQ(childrenOf<zubrel::HelpLayer>(menu), 1);
}

TEST_F(MainMenu, TheStorehouseAndShopButtonsLeaveForTheirScenes) {
    giftAlreadyShown();
    const auto tapAndLand = [this](const char* name) {
        engine::ui::Button* pressed = button(build(), name);
        const engine::Size size = pressed->getContentSize();
        harness().tap(pressed->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness().step();
        // An empty scene gives null, because front() must not be called on an empty list. The cast
        // of null stays null and the check fails normally.
        return harness().scene()->getChildren().empty() ? nullptr
                                                        : harness().scene()->getChildren().front();
    };
    EXPECT_NE(dynamic_cast<zubrel::StorehouseLayer*>(tapAndLand("btn_change")), nullptr);
    EXPECT_NE(dynamic_cast<zubrel::ShopLayer*>(tapAndLand("btn_buy")), nullptr);
}

}  // namespace
