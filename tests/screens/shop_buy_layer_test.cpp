/*
 * Opens the purchase panel on a booted game, taps its cells and checks what each press does to
 * coins, energy and the energy full time. The tests put a known stock into the shared GameState,
 * let the panel act on it and read the result back from there. The later ones follow the rewarded
 * video: its countdown, its payment after the panel has closed, and the moment the panel is
 * released. Waits are played by stepping the harness.
 */
#include <gtest/gtest.h>

#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/base/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/ad_controller.h"
#include "platform/desktop_host.h"
#include "screens/shop_buy_layer.h"
#include "tests/screens/shop_screen_fixture.h"

namespace {

using zubrel::BuyType;
using zubrel::GameState;
using zubrel::ShopBuyLayer;

// The expected times subtract 300 from this per unit of energy gained: 2 units give kFullTime -
// 600, 20 units give kFullTime - 6000.
constexpr int kFullTime = 1'700'003'000;

class ShopBuyTest : public shop_testing::ShopScreenTest {
  protected:
    // The stock is written before the panel is created, so whatever the panel reads while it is
    // built is already the case's own.
    ShopBuyLayer* open(BuyType view, int coins, int energy) {
        GameState* state = GameState::getInstance();
        state->saveCoin(coins);
        state->setEnergyCount(energy);
        state->setEnergyFullTime(kFullTime);
        panel = ShopBuyLayer::create(view);
        scene()->addChild(panel);
        harness().step();
        return panel;
    }
    engine::Node* part(const char* path) { return panel->getRoot()->getChildByPath(path); }
    static GameState* state() { return GameState::getInstance(); }

    // Keeps nothing alive: once the panel has left the scene, this is valid only while something
    // else holds the panel. Each open() overwrites it.
    ShopBuyLayer* panel = nullptr;
};

TEST_F(ShopBuyTest, EnergyOffersSellOnlyWithEnoughCoins) {
    struct Case {
        const char* cell;
        int coins, energy;
        int coinsAfter, energyAfter, fullTimeAfter;
    };
    // The first row is one coin short of 30, so nothing may change. The others pay the exact
    // price: 30 buys 2 energy, 140 buys 10, 280 buys 20. The last row goes from 19 to 39, so no
    // cap may cut the purchase below that.
    const Case cases[] = {
        {"Node/btn_2", 29, 5, 29, 5, kFullTime},
        {"Node/btn_2", 30, 5, 0, 7, kFullTime - 600},
        {"Node/btn_3", 140, 0, 0, 10, kFullTime - 3000},
        {"Node/btn_4", 280, 19, 0, 39, kFullTime - 6000},
    };
    for (const Case& c : cases) {
        open(BuyType::Energy, c.coins, c.energy);
        // The play count runs on through the loop, so each case compares against its own starting
        // value.
        const long sounds = effectPlays("audio/heartbuy.mp3");
        tapNode(part(c.cell));
        EXPECT_EQ(state()->getCoin(), c.coinsAfter) << c.cell << " " << c.coins;
        EXPECT_EQ(state()->getEnergyCount(), c.energyAfter) << c.cell << " " << c.coins;
        EXPECT_EQ(state()->getEnergyFullTime(), c.fullTimeAfter) << c.cell << " " << c.coins;
        EXPECT_EQ(effectPlays("audio/heartbuy.mp3") - sounds, c.coinsAfter < c.coins ? 1 : 0);
        panel->removeFromParent();
    }
}

TEST_F(ShopBuyTest, OffersRestFiveSecondsAfterAPress) {
    // 29 coins make the first press fail, yet it still starts the rest. The 1000 coins saved
    // afterwards rule out the price as the reason for the second refusal, and using another cell
    // shows that the offers share one lock.
    open(BuyType::Energy, 29, 5);
    tapNode(part("Node/btn_2"));
    state()->saveCoin(1000);
    tapNode(part("Node/btn_3"));
    EXPECT_EQ(state()->getEnergyCount(), 5) << "locked for 5 s";
    harness().step(5.1);
    tapNode(part("Node/btn_3"));
    EXPECT_EQ(state()->getEnergyCount(), 15);
}

TEST_F(ShopBuyTest, TheCoinViewSellsNoEnergyAndTheSwitchTogglesViews) {
    open(BuyType::Coin, 500, 5);
    EXPECT_FALSE(part("Node/btn_2")->isVisible());
    // Hands over the reward without playing a video. The view decides what is paid: 30 coins here,
    // but 2 energy and no coins for the same call once the switch has been tapped.
    panel->onGetReward(30);
    EXPECT_EQ(state()->getCoin(), 530);
    EXPECT_EQ(state()->getEnergyCount(), 5);

    tapNode(part("Node/btn_buy"));
    EXPECT_EQ(panel->getView(), BuyType::Energy);
    EXPECT_TRUE(part("Node/btn_2")->isVisible());
    panel->onGetReward(30);
    EXPECT_EQ(state()->getCoin(), 530);
    EXPECT_EQ(state()->getEnergyCount(), 7);
    EXPECT_EQ(state()->getEnergyFullTime(), kFullTime - 600);
}

TEST_F(ShopBuyTest, TheVideoCellCountsDownTheWait) {
    open(BuyType::Energy, 0, 5);
    auto* time = dynamic_cast<engine::ui::Text*>(part("Node/btn_1/Text_time"));
    harness().step(0.2);
    EXPECT_FALSE(time->isVisible()) << "a video is available";

    // The stored time lies 15 s ahead of the clock. With a wait of 60 s counted from it, 75 s
    // remain, which is 01:15.
    zubrel::settings::write(zubrel::settings::kRewardTime,
                            static_cast<int>(harness().clock().unixSeconds()) - 60 + 75);
    harness().step(0.2);
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->getString(), "01:15");
}

TEST_F(ShopBuyTest, TheHandHintIsShownOnceEver) {
    open(BuyType::Energy, 0, 5);
    EXPECT_NE(part("RewardVideoGuide"), nullptr);
    panel->removeFromParent();
    // A newly created panel must know that the hint was shown, so the mark has to outlive the
    // first panel.
    open(BuyType::Energy, 0, 5);
    EXPECT_EQ(part("RewardVideoGuide"), nullptr);
}

TEST_F(ShopBuyTest, TheBackKeyClosesThePanelOnly) {
    open(BuyType::Coin, 0, 5);
    EXPECT_TRUE(state()->getHighLevelCoverState());
    // Holds the panel through its removal, so that its parent can still be asked for afterwards.
    engine::RefPtr<ShopBuyLayer> kept(panel);
    harness().pressBack();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0U) << "the screen beneath is still there";
    harness().step(0.4);
    EXPECT_FALSE(state()->getHighLevelCoverState());
}

TEST_F(ShopBuyTest, AVideoWatchedAfterThePanelClosedStillPaysOnceAndThePanelGoes) {
    struct Case {
        BuyType view;
        bool backKey;
        int coinsAfter, energyAfter;
    };
    const Case cases[] = {
        {BuyType::Coin, false, 30, 5},
        {BuyType::Energy, false, 0, 7},
        {BuyType::Energy, true, 0, 7},
    };
    for (const Case& c : cases) {
        // Puts the last reward far in the past, so a video is due in each case whatever the case
        // before it stored.
        zubrel::settings::write(zubrel::settings::kRewardTime, 0);
        open(c.view, 0, 5);
        tapNode(part("Node/btn_1"));
        // A weak pointer does not hold the panel, so it can tell when the panel is really
        // released.
        const engine::WeakPtr<ShopBuyLayer> closed(panel);
        if (c.backKey) {
            harness().pressBack();
        } else {
            tapNode(part("Node/btn_close"));
        }
        EXPECT_EQ(panel->getParent(), nullptr);
        harness().step(0.5);
        EXPECT_FALSE(state()->getHighLevelCoverState());
        // The panel is already closed when the video ends, so the reward has to reach it outside
        // the scene: 0 + 30 coins, or 5 + 2 energy.
        harness().step(zubrel::DesktopHost::kDefaultVideoSeconds);
        EXPECT_EQ(state()->getCoin(), c.coinsAfter) << c.backKey;
        EXPECT_EQ(state()->getEnergyCount(), c.energyAfter) << c.backKey;
        EXPECT_FALSE(closed) << "the paid panel is let go";
        zubrel::AdController::getInstance()->giveReward(30);
        EXPECT_EQ(state()->getCoin(), c.coinsAfter) << "paid once";
    }
}

TEST_F(ShopBuyTest, ClosingWithoutAPlayingVideoLetsThePanelGo) {
    // A reward time of right now means the wait has just begun, so the tap on the video cell
    // starts nothing. With no video pending, the panel must be gone soon after closing, and the
    // controller may not keep it as its delegate.
    zubrel::settings::write(zubrel::settings::kRewardTime,
                            static_cast<int>(harness().clock().unixSeconds()));
    open(BuyType::Coin, 0, 5);
    const engine::WeakPtr<ShopBuyLayer> closed(panel);
    tapNode(part("Node/btn_1"));
    EXPECT_FALSE(zubrel::AdController::getInstance()->isVideoPending()) << "no video is due";
    tapNode(part("Node/btn_close"));
    harness().step();
    EXPECT_EQ(zubrel::AdController::getInstance()->getRewardDelegate(), nullptr);
    EXPECT_FALSE(state()->getHighLevelCoverState());
    EXPECT_FALSE(closed);
}

}  // namespace
