// A player's way through the collection: the drink shop from the menu, the storehouse, and a
// round played with the new drink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::Drink;
using zubrel::GameState;

class Collection : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        menu_ = testing_support::GameBoot::Menu::Shown;
        RoundScenario::SetUp();
        // The first-run gift and the seasonal reminder have been seen on an earlier start.
        zubrel::settings::write(zubrel::settings::kIsShowCongratulation, true);
        zubrel::settings::write(zubrel::settings::kLastShowChristmasMissionDate, 20170102);
        restartGame();
    }
    // The running scene's screen.
    template <typename T>
    T* screen() {
        engine::Scene* scene = harness().scene();
        return scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<T*>(scene->getChildren().front());
    }
    // Taps the middle of a node, then lets one frame run.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness().step();
    }
};

TEST_F(Collection, ADrinkBoughtFromTheMenuIsInTheStorehouseAndPoursInTheNextRound) {
    srand48(11);
    GameState::getInstance()->saveCoin(60);
    tapNode(main().getWelcomeLayer()->findDescendant("btn_buy"));
    auto* shop = screen<zubrel::ShopLayer>();
    ASSERT_NE(shop, nullptr);
    tapNode(shop->getRoot()->getChildByName("btn_purchase"));
    harness().step(2.5);
    const std::string drawn = GameState::getInstance()->getTheDrink();
    ASSERT_NE(drawn, "orange_juice");
    EXPECT_EQ(GameState::getInstance()->getCoin(), 0);
    tapNode(shop->getRoot()->getChildByName("btn_back"));
    ASSERT_NE(screen<zubrel::MainLayer>(), nullptr);

    tapNode(main().getWelcomeLayer()->findDescendant("btn_change"));
    auto* storehouse = screen<zubrel::StorehouseLayer>();
    ASSERT_NE(storehouse, nullptr);
    EXPECT_GT(Drink::getDrinkByNameKey(drawn)->getCount(), 0);
    tapNode(storehouse->getRoot()->findDescendant("btn_back"));
    ASSERT_NE(screen<zubrel::MainLayer>(), nullptr);

    EXPECT_EQ(Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink())->getNameKey(),
              drawn);
    startRound(zubrel::NormalMode);
    EXPECT_EQ(pourFor(SwapResult::Perfect), SwapResult::Perfect);
}

}  // namespace
