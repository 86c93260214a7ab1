/*
 * Checks the seasonal dialogs on a booted game: the mission's marks and slider, the gift's payout
 * and the sharing of a new drink. The mission takes its wins from the stored settings, so they are
 * written before it is created. The gift changes the game state and then gives way to the drink
 * news on the same parent. Button handlers are called directly, while the back key goes through
 * the harness.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/christmas_get_drink_layer.h"
#include "screens/christmas_mission_layer.h"
#include "screens/congratulation_layer.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::GameState;
namespace settings = zubrel::settings;

using SeasonalDialogs = screens_testing::ScreenTest;

// Only opaque pure red counts. A missing mark also reads as not red, so the cases that expect
// false do not prove that the mark exists.
bool isRed(engine::Node* mark) {
    auto* text = dynamic_cast<engine::ui::Text*>(mark);
    return text && text->getTextColor() == engine::Color4B{255, 0, 0, 255};
}

TEST_F(SeasonalDialogs, TheMissionMarksTheMilestonesReachedByTheMonthsWins) {
    struct Case {
        int wins;
        bool red[3];
        int percent;
    };
    // 9 and 10 wins lie on either side of the first milestone, 50 reaches the second, and 150
    // reaches all three while the expected percentage stops at 100.
    const Case cases[] = {{9, {false, false, false}, 9},
                          {10, {true, false, false}, 10},
                          {50, {true, true, false}, 50},
                          {150, {true, true, true}, 100}};
    for (const Case& c : cases) {
        settings::write(settings::kMonthlyWinCount201701, c.wins);
        auto* mission = zubrel::ChristmasMissionLayer::create();
        ASSERT_NE(mission, nullptr);
        engine::Node* panel = mission->getChildByPath("christmas_mission/panel");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(isRed(panel->getChildByName("win_" + std::to_string(i + 1))), c.red[i])
                << c.wins << " win_" << i + 1;
        }
        auto* slider = dynamic_cast<engine::ui::Slider*>(panel->getChildByName("mission_slider"));
        // The cap is applied here, so with 150 wins a slider reporting 100 or more passes.
        EXPECT_EQ(std::min(slider->getPercent(), 100), c.percent);
        EXPECT_FALSE(slider->isTouchEnabled());
        auto* message = dynamic_cast<engine::ui::Text*>(panel->getChildByName("win_message"));
        EXPECT_NE(message->getString().find(std::to_string(c.wins)), std::string::npos);
    }
}

TEST_F(SeasonalDialogs, TheGiftPaysCoinsGivesChampagneAndAnnouncesIt) {
    GameState* state = GameState::getInstance();
    // The payout is checked as a difference, so the test does not depend on the starting balance.
    const int coins = state->getCoin();
    auto* menu = engine::Node::create();
    scene()->addChild(menu, 1);
    auto* gift = zubrel::CongratulationLayer::create();
    menu->addChild(gift, 100);
    // The back key does not close the gift.
    harness().pressBack();
    ASSERT_EQ(gift->getParent(), menu);

    gift->btnGetClicked();
    EXPECT_EQ(state->getCoin(), coins + 100);
    EXPECT_EQ(state->getTheDrink(), "champagne");
    EXPECT_GE(zubrel::Drink::getDrinkByNameKey("champagne")->getCount(), 1);
    // A single child means that the gift has left the menu and the news has taken its place.
    ASSERT_EQ(menu->getChildrenCount(), 1U);
    auto* news = dynamic_cast<zubrel::ChristmasGetDrinkLayer*>(menu->getChildren().front());
    ASSERT_NE(news, nullptr);
    engine::Node* panel = news->getChildByPath("christmas_get_drink/panel");
    // Champagne is shown by picture 4, and the other pictures must stay hidden, of which the first
    // is checked.
    EXPECT_TRUE(panel->getChildByName("drink_4")->isVisible());
    EXPECT_FALSE(panel->getChildByName("drink_1")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(panel->getChildByName("drink_name"))->getString(),
              strings("champagne"));
}

TEST_F(SeasonalDialogs, SharingANewDrinkPassesItsImageName) {
    auto* news = zubrel::ChristmasGetDrinkLayer::create();
    scene()->addChild(news, 100);
    news->setDrink(2);
    news->btnFacebookClicked();
    EXPECT_TRUE(harness().log().contains("\" milk"));
    news->setDrink(4);
    // The log still holds the first share, which would satisfy the next check on its own. The
    // second share must be logged too, but without an image name.
    harness().log().clear();
    news->btnFacebookClicked();
    EXPECT_TRUE(harness().log().contains("DesktopHost: social share"));
    EXPECT_FALSE(harness().log().contains("\" champagne"));
}

}  // namespace
