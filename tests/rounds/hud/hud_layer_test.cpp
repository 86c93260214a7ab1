/*
 * Drives the HUD of a booted game and checks its energy countdown, coin display, spend animation,
 * shop buttons and wide-screen layout. The HUD reads energy and coins from the game state, so the
 * tests change the state or the clock and then let a tick or a step pass before they look at the
 * nodes. Some tests call updateState directly to get a tick at a chosen time; others step the
 * harness, which also moves animations and the HUD's own schedule. Step lengths are picked to fall
 * just before and just after an expected moment.
 */
#include "rounds/hud_layer.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/ui/text.h"
#include "tests/rounds/hud/hud_fixture.h"

namespace {

using hud_testing::kNow;
using zubrel::BuyType;

class HudLayerTest : public hud_testing::HudTest {
  protected:
    // The name must be that of a ui::Text node directly under the HUD's root.
    std::string text(const char* name) {
        return dynamic_cast<engine::ui::Text*>(hudNode(name))->getString();
    }
    bool visible(const char* name) { return hudNode(name)->isVisible(); }
    // The centre of a HUD node in design (world) coordinates.
    engine::Vec2 centreOf(const char* name) {
        engine::Node* node = hudNode(name);
        const engine::Size size = node->getContentSize();
        // Starts from the middle of the node's own area, so neither its anchor point nor an offset
        // of the root needs to be allowed for.
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(HudLayerTest, TheTickCountsDownToTheNextPointAndGrantsItWhenDue) {
    struct Case {
        int energy;
        int secondsAhead;
        const char* countText;
        const char* timeText;  // null: the time text is hidden
        int energyAfter;
    };
    // The text is the time to full modulo 300 s, so 601 shows 00:01. A point is granted when that
    // remainder is 0 and it brings the energy up: at 300 s one point is missing, so 18 becomes 19,
    // while at 600 s two are missing and 18 is right. The count is written before the grant, which
    // is why it still reads 18/20 in rows that end at 19 or 20.
    const Case cases[] = {
        {18, 601, "18/20", "00:01", 18},
        {18, 600, "18/20", "00:00", 18},  // two points still missing
        {18, 300, "18/20", "00:00", 19},
        {18, 1, "18/20", "00:01", 18},
        {18, -1, "18/20", nullptr, 20},    // the full time has passed
        {10, 6000, "10/20", "00:00", 10},  // 20 points away: too far to grant anything
        {20, 0, "20/20", nullptr, 20},
        {25, 0, "25/20", nullptr, 25},  // bought energy is shown as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " with " << c.secondsAhead << " s");
        makeHud(c.energy, kNow + c.secondsAhead);
        hud->setGameType(zubrel::SkilledMode);
        hud->updateState(1);
        EXPECT_EQ(text("energy_count"), c.countText);
        EXPECT_EQ(visible("energy_full_time"), c.timeText != nullptr);
        if (c.timeText) {
            EXPECT_EQ(text("energy_full_time"), c.timeText);
        }
        EXPECT_EQ(state()->getEnergyCount(), c.energyAfter);
        // Takes this row's HUD off the scene before the next row builds another.
        hud->removeFromParent();
    }
}

TEST_F(HudLayerTest, AGrantedPointPopsTheEnergyOnTheNextTick) {
    makeHud(18, kNow + 300);
    hud->setGameType(zubrel::MasterMode);
    hud->updateState(1);
    // Read after the tick that granted the point, so the one extra sound below belongs to the next
    // tick, when the new count is shown.
    const long sounds = effectPlays("audio/got_coin.mp3");
    harness().clock().setUnixTime(kNow + 1);
    hud->updateState(1);
    EXPECT_EQ(text("energy_count"), "19/20");
    EXPECT_EQ(text("energy_full_time"), "04:59");
    EXPECT_EQ(effectPlays("audio/got_coin.mp3"), sounds + 1);
    // Halfway through, the count has grown and the icon is turned almost edge-on; by 0.46875 s
    // both are back at full size.
    harness().step(0.21875);
    EXPECT_GT(hudNode("energy_count")->getScale(), 1.4F);
    EXPECT_LT(hudNode("energy_icon")->getScaleX(), 0.1F);
    harness().step(0.25);
    EXPECT_FLOAT_EQ(hudNode("energy_count")->getScale(), 1.0F);
    EXPECT_FLOAT_EQ(hudNode("energy_icon")->getScaleX(), 1.0F);
}

TEST_F(HudLayerTest, ModesDecideWhetherTheEnergyPanelShows) {
    const char* energyPanel[] = {"btn_energy_plus", "energy_icon", "energy_count", "energy_plus",
                                 "energy_full_time"};
    makeHud(12, kNow + 2400);
    hud->setGameType(zubrel::NormalMode);
    // A tick in a mode without energy must not bring the panel back.
    hud->updateState(1);
    for (const char* name : energyPanel) {
        EXPECT_FALSE(visible(name)) << name;
    }
    for (const char* name : {"coin_icon", "coin_count", "btn_coin_plus"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    // The panel returns on the change of mode itself, without waiting for a tick.
    hud->setGameType(zubrel::PvpMode);
    for (const char* name : energyPanel) {
        EXPECT_TRUE(visible(name)) << name;
    }
    // With full energy there is nothing to count down, so the time stays hidden even in a mode
    // that shows the panel.
    state()->setEnergyCount(20);
    hud->setGameType(zubrel::PerfectMode);
    EXPECT_FALSE(visible("energy_full_time"));
}

TEST_F(HudLayerTest, CoinsFollowTheGameStateEverySecondAnimatedOnlyWhenTheyGrow) {
    state()->saveCoin(10);
    makeHud(20, 0);
    EXPECT_EQ(text("coin_count"), "10");
    const long sounds = effectPlays("audio/got_coin.mp3");

    state()->saveCoin(15);
    // The HUD looks at the coins once a second: nothing has changed at 0.9375 s, and the new value
    // is there at 1.03125 s.
    harness().step(0.9375);
    EXPECT_EQ(text("coin_count"), "10");
    harness().step(0.09375);
    EXPECT_EQ(text("coin_count"), "15");
    EXPECT_EQ(effectPlays("audio/got_coin.mp3"), sounds + 1);

    // A smaller amount is written without the sound, so the count of plays stays where it was.
    state()->saveCoin(12);
    harness().step(1);
    EXPECT_EQ(text("coin_count"), "12");
    EXPECT_EQ(effectPlays("audio/got_coin.mp3"), sounds + 1);
}

TEST_F(HudLayerTest, ADelayedCoinUpdateLandsAfterItsDelayAndReportsWhenItsAnimationEnds) {
    state()->saveCoin(40);
    makeHud(20, 0);
    // Shows less than the state holds, so that the delayed update has something to raise.
    hud->setCoin(10);
    // The result is the 0.5 s delay plus 0.4 s of animation, counted from now.
    EXPECT_FLOAT_EQ(hud->scheduleUpdateCoin(40, 0.5F), 0.9F);
    harness().step(0.46875);
    EXPECT_EQ(text("coin_count"), "10");
    // Reaches 0.53125 s, past the delay but well before the one-second refresh, which would also
    // bring the text to 40.
    harness().step(0.0625);
    EXPECT_EQ(text("coin_count"), "40");
    EXPECT_EQ(effectPlays("audio/got_coin.mp3"), 1);
}

TEST_F(HudLayerTest, TheSpendAnimationDropsAHeartOffTheIconThenRunsTheCallback) {
    makeHud(18, kNow + 600);
    engine::Node* icon = hudNode("energy_icon");
    const std::size_t iconChildren = icon->getChildrenCount();
    int started = 0;
    hud->runEnergyMinus([&] { ++started; });
    ASSERT_EQ(icon->getChildrenCount(), iconChildren + 1);
    // The heart was added last, so it is the last child of the icon.
    engine::Node* heart = icon->getChildren().back();
    const engine::Vec2 centre{icon->getContentSize().width / 2, icon->getContentSize().height / 2};
    EXPECT_EQ(heart->getPosition(), centre);

    // By now the heart has dropped 80 units and faded out, but the callback still waits until 0.7
    // s. The steps below end at 0.65625 s and 0.71875 s, on either side of it.
    harness().step(0.53125);
    EXPECT_NEAR(heart->getPositionY(), centre.y - 80, 0.01F);
    EXPECT_EQ(heart->getOpacity(), 0);
    harness().step(0.125);
    EXPECT_EQ(started, 0);
    harness().step(0.0625);
    EXPECT_EQ(started, 1);
    // The heart is removed again by the time the callback has run, so repeated spending doesn't
    // pile up children.
    EXPECT_EQ(icon->getChildrenCount(), iconChildren);
}

TEST_F(HudLayerTest, ThePlusButtonsOpenTheShopPanelOverTheHudsParent) {
    makeHud(20, 0);
    const long sounds = effectPlays("audio/btn_default.mp3");
    const std::size_t before = scene()->getChildrenCount();
    // The panels made by the fixture's factory are plain layers that let touches through, so the
    // second tap still reaches the HUD under the first panel.
    harness().tap(centreOf("btn_energy_plus"));
    harness().tap(centreOf("btn_coin_plus"));
    ASSERT_EQ(shopRequests.size(), 2U);
    // The flag is false because the player asked for the shop; a refused spend passes true.
    EXPECT_EQ(shopRequests[0], std::make_pair(BuyType::Energy, false));
    EXPECT_EQ(shopRequests[1], std::make_pair(BuyType::Coin, false));
    EXPECT_EQ(effectPlays("audio/btn_default.mp3"), sounds + 2);
    ASSERT_EQ(scene()->getChildrenCount(), before + 2);
    engine::Node* panel = scene()->getChildren().back();
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    // The panel opens with an animation that has brought it to full size by 0.5 s.
    EXPECT_TRUE(panel->getNumberOfRunningActions() > 0);
    harness().step(0.5);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0F);

    // Without a factory a tap on the button adds nothing to the scene.
    zubrel::HUDLayer::setShopPanelFactory(nullptr);
    harness().tap(centreOf("btn_coin_plus"));
    EXPECT_EQ(scene()->getChildrenCount(), before + 2);
}

TEST_F(HudLayerTest, OnAWideScreenTheCoinsMoveWithTheLayoutMargin) {
    auto* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    director->setFrameSize({960, 1280});
    makeHud(20, 0);
    // The frame size is shared by the whole director, so it is put back at once. The positions
    // checked below were set while the HUD was being created and don't follow this change.
    director->setFrameSize(frame);
    const float iconWidth = hudNode("coin_icon")->getContentSize().width;
    EXPECT_FLOAT_EQ(hud->getRoot()->getPositionX(), 120);
    EXPECT_FLOAT_EQ(hudNode("coin_icon")->getPositionX(), iconWidth + 36);
    // The count starts to the right of the icon and, with its anchor at the left edge, grows away
    // from it as the number gets longer.
    EXPECT_FLOAT_EQ(hudNode("coin_count")->getPositionX(), 36 + 1.8F * iconWidth);
    EXPECT_FLOAT_EQ(hudNode("coin_count")->getAnchorPoint().x, 0);
}

}  // namespace
