// A first start as a player lives it: the gift, a normal round from the menu, the result, home.
#include <gtest/gtest.h>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "rounds/result_layer.h"
#include "screens/congratulation_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::GameState;

class FirstStart : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        menu_ = testing_support::GameBoot::Menu::Shown;
        RoundScenario::SetUp();
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness().step();
    }
    template <typename T>
    T* childOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(FirstStart, TheGiftThenANormalRoundToItsResultAndBackHome) {
    engine::Node* menu = main().getWelcomeLayer();
    ASSERT_NE(menu, nullptr);
    auto* gift = childOf<zubrel::CongratulationLayer>(menu);
    ASSERT_NE(gift, nullptr);
    const int coins = GameState::getInstance()->getCoin();
    tapNode(gift->findDescendant("btn_get"));
    EXPECT_EQ(GameState::getInstance()->getCoin(), coins + 100);
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), "champagne");
    // The new-drink announcement closes with its button.
    tapNode(menu->findDescendant("btn_ok"));
    harness().step(0.5);

    startRound(zubrel::NormalMode);
    pourFor(SwapResult::Bad);
    harness().step(1.5);
    auto* result = childOf<zubrel::ResultLayer>(&main());
    ASSERT_NE(result, nullptr);
    harness().step(1);
    tapNode(result->findDescendant("btn_home"));
    harness().step();
    ASSERT_NE(main().getWelcomeLayer(), nullptr) << "home opens a new main scene with its menu";
    EXPECT_EQ(childOf<zubrel::ResultLayer>(&main()), nullptr);
}

}  // namespace
