// Every button of the result panel and of the main menu pressed on the desktop host: whatever
// the button asks of the host, the game takes touches and the back key again afterwards.
#include <functional>
#include <string>

#include "app/loading_layer.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/director/director.h"
#include "engine/ui/button.h"
#include "rounds/result_layer.h"
#include "screens/help_layer.h"
#include "screens/welcome_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::GameState;
namespace settings = zubrel::settings;

struct Press {
    const char* path;
    // Closes what the button legitimately opened over the screen (a help, a mission).
    int taps = 0;
};

class DesktopButtons : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        menu_ = testing_support::GameBoot::Menu::Shown;
        RoundScenario::SetUp();
    }

    // No overlay is left swallowing the touches, and the back key is not held by a cover.
    void expectTheGameTakesTouches(const std::string& pressed) {
        harness().step(4);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : scene->getChildren()) {
            EXPECT_EQ(dynamic_cast<zubrel::LoadingLayer*>(child), nullptr)
                << "the loading overlay stays up after " << pressed;
        }
        EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState())
            << "the back key stays dead after " << pressed;
    }

    zubrel::ResultLayer* endARound() {
        startRound(zubrel::NormalMode);
        play({SwapResult::Bad});
        for (double t = 0; t < 5 && !resultPanel(); t += testing_support::kFrame) {
            harness().step();
        }
        harness().step(1);
        return resultPanel();
    }
};

TEST_F(DesktopButtons, EveryResultPanelButton) {
    const char* const paths[] = {"btn_retry",         "btn_facebook",
                                 "btn_twitter",       "buttons_0/btn_home",
                                 "buttons_0/btn_buy", "buttons_0/btn_ranking",
                                 "buttons_0/btn_ch",  "buttons_0/btn_facebook",
                                 "free coins",        "more games"};
    for (const std::string path : paths) {
        bootSettled();
        zubrel::ResultLayer* panel = endARound();
        ASSERT_NE(panel, nullptr) << path;
        engine::Node* button = path == "free coins"   ? panel->getFreeCoinButton()
                               : path == "more games" ? panel->getMoreGamesButton()
                                                      : panel->getRoot()->getChildByPath(path);
        ASSERT_NE(button, nullptr) << path;
        tapNode(button);
        expectTheGameTakesTouches(path);
        // Still on the round with its panel: the panel's retry answers the finger.
        engine::Scene* scene = harness().scene();
        const bool onRound = !scene->getChildren().empty() &&
                             dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front());
        if (zubrel::ResultLayer* still = onRound ? resultPanel() : nullptr) {
            tapNode(still->getRoot()->getChildByName("btn_retry"));
            EXPECT_EQ(resultPanel(), nullptr) << "retry did not react after " << path;
        }
    }
}

TEST_F(DesktopButtons, EveryMainMenuButton) {
    const Press presses[] = {{"btn_help", 2},   {"btn_change"}, {"btn_buy"},      {"btn_facebook"},
                             {"btn_christmas"}, {"btn_normal"}, {"btn_challenge"}};
    for (const Press& press : presses) {
        bootSettled();
        auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(main().getWelcomeLayer());
        ASSERT_NE(menu, nullptr);
        engine::Node* button = menu->findDescendant(press.path);
        ASSERT_NE(button, nullptr) << press.path;
        tapNode(button);
        harness().step(0.5);
        for (int tap = 0; tap < press.taps; ++tap) {
            harness().tap(kFinger);
        }
        if (std::string(press.path) == "btn_christmas") {
            harness().pressBack();
        }
        expectTheGameTakesTouches(press.path);
    }
}

}  // namespace
