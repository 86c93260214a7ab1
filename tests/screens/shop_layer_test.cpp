/*
 * Plays the drink shop from the press on the purchase button to the end of the reveal, and checks
 * the coins, the drink collection and the buttons on the way. A test sets the coins, opens the
 * shop as the running scene, taps buttons by name and steps the harness through the 1.5 s reveal.
 * Results are read from GameState and from the Drink collection, which is reloaded with
 * Drink::initDrinks() where the stored state matters. The rest covers failed saves, rewarded
 * videos and the ways out to other screens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/particles/particle_system_quad.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ad_controller.h"
#include "platform/desktop_host.h"
#include "rounds/coin_get_layer.h"
#include "rounds/main_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "tests/screens/shop_screen_fixture.h"

namespace {

using zubrel::Drink;
using zubrel::GameState;
using zubrel::ShopLayer;

class ShopTest : public shop_testing::ShopScreenTest {
  protected:
    ShopLayer* open(int coins) {
        GameState::getInstance()->saveCoin(coins);
        // The coins are saved first, because the shop sets up its buttons by them: with 59 the
        // purchase button opens disabled.
        show(ShopLayer::createScene());
        return screen<ShopLayer>();
    }
    engine::ui::Button* button(ShopLayer* shop, const char* name) {
        return dynamic_cast<engine::ui::Button*>(shop->getRoot()->getChildByName(name));
    }
    engine::Node* node(ShopLayer* shop, const char* name) {
        return shop->getRoot()->getChildByName(name);
    }
    // Presses the purchase button and lets the whole reveal play.
    void draw(ShopLayer* shop) {
        tapNode(button(shop, "btn_purchase"));
        // 2 s outlast the 1.5 s reveal, so the buttons are free again when this returns.
        harness().step(2);
    }
    static int coins() { return GameState::getInstance()->getCoin(); }
    // Copies of every drink the collection holds, counted.
    static int drinksOwned() {
        // Sums the counts held in memory. To compare what was stored, call Drink::initDrinks()
        // first.
        int owned = 0;
        for (const auto& [key, drink] : Drink::getAllDrinks()) {
            owned += drink.getCount();
        }
        return owned;
    }
};

TEST_F(ShopTest, SixtyCoinsDrawANewDrinkThatBecomesTheDrinkOfPlay) {
    // Seeds the C library's drand48 family, so that draws taken from it repeat from run to run.
    // The checks still allow for either outcome, a new drink or a further copy.
    srand48(7);
    ShopLayer* shop = open(60);
    ASSERT_NE(shop, nullptr);
    const int owned = drinksOwned();
    tapNode(button(shop, "btn_purchase"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(drinksOwned(), owned + 1) << "the drink is the player's with the spending";
    EXPECT_EQ(effectPlays("audio/btn_drink.mp3"), 1);
    EXPECT_EQ(effectPlays("audio/btn_default.mp3"), 0);
    EXPECT_FALSE(button(shop, "btn_back")->isEnabled()) << "no way out during the reveal";
    EXPECT_FALSE(button(shop, "btn_income")->isVisible());
    EXPECT_TRUE(button(shop, "btn_home_2")->isVisible());
    const std::string drawn = shop->getDrawnKey();
    // The press has already added the drink, so one is taken off to get the earlier count. A first
    // copy gives 0 and must carry the new tag and its icon; a second copy gives 1 and must have
    // neither.
    const int before = Drink::getDrinkByNameKey(drawn)->getCount() - 1;

    harness().step(2);
    const Drink* got = Drink::getDrinkByNameKey(drawn);
    EXPECT_EQ(got->getCount(), before + 1);
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), drawn);
    EXPECT_TRUE(showsPicture(shop->getBackground(), got->getBGName()));
    EXPECT_TRUE(showsFrame(shop->getTray(), got->getTrayName()));
    EXPECT_EQ(hasChildFrame(node(shop, "sp_pot"), "icon_new_l.png"), before == 0);
    EXPECT_EQ(got->getNewTag(), before == 0 ? 1 : 0);
    EXPECT_TRUE(button(shop, "btn_back")->isEnabled());
    // The button still takes presses here, unlike in a shop opened with too few coins. The refusal
    // of the last press in this test therefore has to come from the purchase itself.
    EXPECT_TRUE(button(shop, "btn_purchase")->isEnabled()) << "enabled though coins are short";
    EXPECT_FALSE(button(shop, "btn_purchase")->isBright());
    EXPECT_EQ(effectPlays("audio/got_drink.mp3"), 1);
    EXPECT_EQ(shop->getFireworks().size(), 6U);

    // Replaces the drinks in memory with the stored ones, so the next check cannot pass on an
    // unsaved count.
    Drink::initDrinks();
    EXPECT_EQ(Drink::getDrinkByNameKey(drawn)->getCount(), before + 1) << "stored";

    // Pressing again with 0 coins does nothing.
    tapNode(button(shop, "btn_purchase"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Drink::getDrinkByNameKey(drawn)->getCount(), before + 1);
}

TEST_F(ShopTest, LeavingDuringTheRevealIsNotPossibleAndTheDrawnDrinkIsKept) {
    srand48(3);
    ShopLayer* shop = open(60);
    const int owned = drinksOwned();
    tapNode(button(shop, "btn_purchase"));
    // The key is known from the press on, before the reveal has shown the drink.
    const std::string drawn = shop->getDrawnKey();
    ASSERT_FALSE(drawn.empty());
    // Home and the back key during the 1.5 s reveal.
    harness().step(0.5);
    tapNode(button(shop, "btn_home_2"));
    harness().pressBack();
    harness().step();
    EXPECT_EQ(screen<ShopLayer>(), shop) << "the shop was left during the reveal";
    // Together with the 0.5 s before the presses this makes at least 2 s, so the reveal is over
    // and the buttons work again.
    harness().step(1.5);
    EXPECT_TRUE(button(shop, "btn_home_2")->isEnabled());
    // Leaving right after: the drink stays the player's and the drink of play.
    tapNode(button(shop, "btn_home_2"));
    harness().step();
    EXPECT_NE(screen<zubrel::MainLayer>(), nullptr);
    Drink::initDrinks();
    EXPECT_EQ(drinksOwned(), owned + 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), drawn);
}

TEST_F(ShopTest, FiftyNineCoinsDrawNothingAndTheVideoButtonWiggles) {
    // One coin short of the price of 60.
    ShopLayer* shop = open(59);
    EXPECT_FALSE(button(shop, "btn_purchase")->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node(shop, "txt_buy"))->getTextColor(),
              (engine::Color4B{117, 117, 117, 255}));
    EXPECT_GT(button(shop, "btn_income")->getNumberOfRunningActions(), 0U);
    // Called directly, because a tap would stop at the disabled button. This shows that purchase()
    // checks the price by itself.
    shop->purchase();
    harness().step(2);
    EXPECT_EQ(coins(), 59);
    EXPECT_TRUE(shop->getDrawnKey().empty());
}

TEST_F(ShopTest, ADrawnDrinkThatCannotBeStoredGivesTheCoinsBack) {
    ShopLayer* shop = open(100);
    const std::string before = GameState::getInstance()->getTheDrink();
    const int owned = drinksOwned();
    // Broken after the shop has opened, so the draw's own save is what fails. Without the refund,
    // 100 - 60 = 40 coins would be left.
    breakDrinkTable();
    draw(shop);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(GameState::getInstance()->getTheDrink(), before);
    // This count comes from memory and the one after initDrinks() from the table. The drink may
    // stay in neither.
    EXPECT_EQ(drinksOwned(), owned);
    Drink::initDrinks();
    EXPECT_EQ(drinksOwned(), owned) << "nothing was stored";
}

TEST_F(ShopTest, TheNewDrinkIsTaggedInTheStorehouseOnce) {
    srand48(1);
    ShopLayer* shop = open(60);
    draw(shop);
    const std::string drawn = shop->getDrawnKey();
    // A drink already owned gets no new tag, so such a draw leaves nothing to test.
    if (Drink::getDrinkByNameKey(drawn)->getNewTag() != 1) {
        GTEST_SKIP() << "the draw gave a drink already owned";
    }
    EXPECT_FALSE(button(shop, "btn_storehouse")->isVisible()) << "the menu leads there";
    // Opening the storehouse replaces the shop's scene, so the shop pointer must not be used from
    // here on. The visit itself takes the tag from 1 to 0.
    show(zubrel::StorehouseLayer::createScene());
    auto* storehouse = screen<zubrel::StorehouseLayer>();
    ASSERT_NE(storehouse, nullptr);
    EXPECT_EQ(storehouse->getCurrentDrink()->getNameKey(), drawn);
    EXPECT_EQ(Drink::getDrinkByNameKey(drawn)->getNewTag(), 0) << "shown once";
}

TEST_F(ShopTest, AVideoPaysCoinsThroughTheShop) {
    ShopLayer* shop = open(10);
    tapNode(button(shop, "btn_income"));
    ASSERT_EQ(zubrel::AdController::getInstance()->getRewardDelegate(), shop);
    // The tap has made the shop the reward delegate. The reward is then handed over at once
    // instead of waiting for the video: 10 + 30 = 40 coins.
    shop->onGetReward(30);
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kRewardTime),
              static_cast<int>(harness().clock().unixSeconds()));
    EXPECT_FALSE(GameState::getInstance()->getRewardState()) << "the next video waits";
    harness().step(1);
    EXPECT_FALSE(button(shop, "btn_income")->isEnabled());
}

TEST_F(ShopTest, AWatchedVideoPlaysTheCoinGainOverTheShop) {
    ShopLayer* shop = open(10);
    tapNode(button(shop, "btn_income"));
    // Here the video runs to its end, with 0.1 s to spare, so the reward arrives through the
    // controller.
    harness().step(zubrel::DesktopHost::kDefaultVideoSeconds + 0.1);
    EXPECT_EQ(coins(), 40);
    int gains = 0;
    // The gain layer has no name to look up, so it is found by type. Exactly one may be there, or
    // the gain would play twice.
    for (engine::Node* child : shop->getChildren()) {
        if (dynamic_cast<zubrel::CoinGetLayer*>(child)) {
            ++gains;
            EXPECT_EQ(child->getLocalZOrder(), 5);
        }
    }
    EXPECT_EQ(gains, 1);
}

TEST_F(ShopTest, BackHomeAndTheBackKeyLeaveForTheMainScreen) {
    for (const char* way : {"btn_back", "key"}) {
        ShopLayer* shop = open(0);
        // Compares the text, as == on two char pointers would compare addresses. "key" stands for
        // the back key and is no button name.
        if (std::string(way) == "key") {
            harness().pressBack();
        } else {
            tapNode(button(shop, way));
        }
        harness().step();
        EXPECT_NE(screen<zubrel::MainLayer>(), nullptr) << way;
    }
}

}  // namespace
