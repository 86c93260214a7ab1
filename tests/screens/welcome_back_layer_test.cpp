/*
 * Checks the announcement that a round puts up when the challenge is unlocked: its content, its
 * hold on the back key through the high-level cover state, and the two ways out of it. Its button
 * swaps it for the challenge selection in the same round and clears the cover state at once. The
 * back key builds a new round scene instead, where the state is clear after half a second at the
 * latest. The lookups start from the current scene's first child, so they follow that change of
 * scene.
 */
#include "screens/welcome_back_layer.h"

#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "engine/scene/child_of_type.h"
#include "engine/skeleton/armature_display.h"
#include "engine/ui/text.h"
#include "rounds/main_layer.h"
#include "screens/challenge_layer.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::GameState;
using zubrel::MainLayer;
using zubrel::WelcomeBackLayer;

class UnlockAnnouncement : public screens_testing::ScreenTest {
  protected:
    MainLayer* round() {
        return dynamic_cast<MainLayer*>(harness().scene()->getChildren().front());
    }
    template <typename T>
    T* childOfRound() {
        return engine::childOfType<T>(round());
    }
    // Opens the announcement as the end of the unlocking round does.
    WelcomeBackLayer* open() {
        round()->showwelcomebacklayer();
        harness().step();
        return childOfRound<WelcomeBackLayer>();
    }
};

TEST_F(UnlockAnnouncement, ShowsTheMascotAndTheTextAndCoversTheBackKey) {
    WelcomeBackLayer* announcement = open();
    ASSERT_NE(announcement, nullptr);
    EXPECT_TRUE(harness().log().contains("info: analytics event \"unlock_challenge\""));
    EXPECT_EQ(announcement->getLocalZOrder(), 100);
    EXPECT_TRUE(GameState::getInstance()->getHighLevelCoverState());
    auto* text = dynamic_cast<engine::ui::Text*>(announcement->findDescendant("Text_1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), strings("unlocked_new_challenge"));
    EXPECT_EQ(text->getFontName(), interfaceFont());
    EXPECT_FLOAT_EQ(text->getFontSize(), 40);
    EXPECT_EQ(text->getContentSize().width, 400);
    // The layout's two spare texts must exist but stay empty, so no placeholder wording shows.
    for (const char* empty : {"Text_2", "Text_3"}) {
        auto* other = dynamic_cast<engine::ui::Text*>(announcement->findDescendant(empty));
        ASSERT_NE(other, nullptr) << empty;
        EXPECT_EQ(other->getString(), "") << empty;
    }
    engine::skeleton::ArmatureDisplay* mascot = nullptr;
    for (engine::Node* child : announcement->getChildren()) {
        // Keeps the first armature found and passes over later ones.
        mascot = mascot ? mascot : dynamic_cast<engine::skeleton::ArmatureDisplay*>(child);
    }
    ASSERT_NE(mascot, nullptr);
    // The mascot starts at height 1390, which is 110 above 1280.
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(0, 1280 + 110));
}

TEST_F(UnlockAnnouncement, ItsButtonOpensTheChallengeSelection) {
    WelcomeBackLayer* announcement = open();
    ASSERT_NE(announcement, nullptr);
    auto* button = announcement->findDescendant("Button_1");
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    harness().tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    // No step is made after the tap: the swap and the clearing of the cover state happen within
    // the button's callback.
    EXPECT_EQ(childOfRound<WelcomeBackLayer>(), nullptr);
    EXPECT_NE(childOfRound<zubrel::ChallengeLayer>(), nullptr);
    EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState());
    EXPECT_TRUE(harness().log().contains("WelcomeBackLayer::buttoncallback"));
}

TEST_F(UnlockAnnouncement, TheBackKeyGoesToANewRoundSceneNotToTheSelection) {
    ASSERT_NE(open(), nullptr);
    // Holding a reference keeps the old round alive, so the new one cannot be given the same
    // address and the comparison below means something.
    const engine::RefPtr<MainLayer> old(round());
    harness().pressBack();
    harness().step();
    ASSERT_NE(round(), old.get());
    EXPECT_EQ(childOfRound<zubrel::ChallengeLayer>(), nullptr);
    EXPECT_EQ(childOfRound<WelcomeBackLayer>(), nullptr);
    harness().step(0.5);
    EXPECT_FALSE(GameState::getInstance()->getHighLevelCoverState());
}

}  // namespace
