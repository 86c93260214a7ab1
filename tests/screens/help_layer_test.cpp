/*
 * Drives the help overlay by taps, drags and the back key, and watches its page, its dot and the
 * cover flag in GameState. The fixture lays the overlay over a scene and looks up the page view
 * and dot by path. The flag is set while the help is up; a closing tap clears it at once, while
 * the back key leaves it set a little longer.
 */
#include "screens/help_layer.h"

#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "engine/ui/page_view.h"
#include "engine/ui/text.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::GameState;
using zubrel::HelpLayer;

class HelpScreen : public screens_testing::ScreenTest {
  protected:
    HelpScreen() {
        help = HelpLayer::create();
        scene()->addChild(help.get(), 50);
        pages = dynamic_cast<engine::ui::PageView*>(help->getChildByPath("help/pv"));
        dot = help->getChildByPath("help/dots/dot_white");
    }
    // A closed help has no parent. It can still be asked, because the fixture's own reference
    // keeps it alive after its removal.
    bool helpShown() const { return help->getParent() != nullptr; }

    // Also keeps the nodes below valid, which are plain pointers into its tree.
    engine::RefPtr<HelpLayer> help;
    engine::ui::PageView* pages = nullptr;
    engine::Node* dot = nullptr;
};

TEST_F(HelpScreen, TheTextsAreLocalisedInTheInterfaceFontWithTheVerdictSizes) {
    ASSERT_NE(pages, nullptr);
    auto text = [&](const char* path) {
        return dynamic_cast<engine::ui::Text*>(pages->getChildByPath(path));
    };
    ASSERT_NE(text("help_1/txt_2"), nullptr);
    EXPECT_EQ(text("help_0/txt_1")->getString(), strings("help_hold"));
    EXPECT_EQ(text("help_0/txt_1")->getFontName(), interfaceFont());
    EXPECT_EQ(text("help_1/txt_2")->getFontSize(), 45);
    EXPECT_EQ(text("help_1/txt_1_0")->getFontSize(), 30);
    EXPECT_EQ(text("help_1/txt_3_0")->getString(), strings("help_perfect"));
    EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState());
}

TEST_F(HelpScreen, TheFirstTapTurnsThePageAndMovesTheDotTheSecondCloses) {
    ASSERT_NE(dot, nullptr);
    // Taken before the tap, as the dot's move is checked relative to its start: 60 units for one
    // page.
    const float dotX = dot->getPositionX();
    harness().tap({360, 640});
    harness().step(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(dot->getPositionX(), dotX + 60);
    EXPECT_TRUE(helpShown());

    // No step follows, so the help has to close within the tap itself.
    harness().tap({100, 100});
    EXPECT_FALSE(helpShown());
    // The cover is cleared at once: the back key reaches the screen beneath straight away.
    EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState());
}

TEST_F(HelpScreen, ASwipeDoesNotTurnThePage) {
    harness().touchDown({600, 640});
    harness().step();
    // Moves from 560 down to 120 in twelve steps of 40, a drag of 480 units from the touch at 600.
    for (float x = 560; x >= 100; x -= 40) {
        harness().touchMove({x, 640});
        harness().step();
    }
    harness().step(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0) << "the page view itself ignores the drag";
    // The release is the help's tap and turns one page; it also frees the touch for later.
    harness().touchUp({100, 640});
    harness().step(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(HelpScreen, TheBackKeyClosesItAndTheScreenBeneathIgnoresBackForAMoment) {
    harness().pressBack();
    EXPECT_FALSE(helpShown());
    EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState());
    // The flag is still set after 0.25 s and clear after 0.375 s, so the delay ends between the
    // two.
    harness().step(0.25);
    EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState());
    harness().step(0.125);
    EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState());
}

}  // namespace
