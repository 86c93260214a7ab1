// The layers that cover the whole screen and own the back key: however they leave the stage,
// the back key works again for the screens beneath; and a menu on its way out opens none.
#include <functional>
#include <utility>

#include "app/loading_layer.h"
#include "content/game_state/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "rounds/bonus_layer.h"
#include "screens/christmas_mission_layer.h"
#include "screens/help_layer.h"
#include "screens/shop_buy_layer.h"
#include "screens/welcome_back_layer.h"
#include "screens/welcome_layer.h"
#include "tests/scenarios/round_scenario.h"

namespace {

using zubrel::GameState;

struct Cover {
    const char* name;
    // A factory and not a finished layer, so that each cover is created only when its turn in the
    // loop comes.
    std::function<engine::Node*()> make;
};

// While this state is set, the screens beneath leave the back key alone.
bool covered() {
    return GameState::getInstance()->getHighLevelCoverState();
}

class Covers : public scenarios::RoundScenario {};

TEST_F(Covers, ACoverTakenAwayWithWhatHoldsItGivesTheBackKeyBack) {
    const Cover covers[] = {
        {"help", [] { return zubrel::HelpLayer::create(); }},
        {"bonus", [] { return zubrel::BonusLayer::create(); }},
        {"mission", [] { return zubrel::ChristmasMissionLayer::create(); }},
        {"energy shop", [] { return zubrel::ShopBuyLayer::create(zubrel::BuyType::Energy); }},
        {"unlock", [] { return zubrel::WelcomeBackLayer::create(); }},
    };
    for (const Cover& cover : covers) {
        // Held by a screen of the round that goes away, as the menu does after its hand-over.
        engine::Layer* holder = engine::Layer::create();
        main().addChild(holder, 1);
        engine::Node* layer = cover.make();
        ASSERT_NE(layer, nullptr) << cover.name;
        holder->addChild(layer);
        EXPECT_TRUE(covered()) << cover.name;
        // The cover is never asked to close; it just leaves the stage along with its parent. The
        // state has to be free at once, without a frame in between, and the next cover in the loop
        // relies on that.
        holder->removeFromParent();
        EXPECT_FALSE(covered()) << cover.name << " left the back key dead";
    }
}

TEST_F(Covers, TheLoadingOverlayGoneWithItsSceneGivesTheBackKeyBack) {
    zubrel::LoadingLayer::showLoadingLayer();
    ASSERT_TRUE(covered());
    engine::Director::getInstance()->replaceScene(zubrel::MainLayer::createScene());
    // The new scene takes over on the next frame, so the old one and its overlay are still there
    // until this step.
    harness().step();
    EXPECT_FALSE(covered());
}

TEST_F(Covers, ACoverClosedByItsBackKeyKeepsTheStateForAMoment) {
    zubrel::HelpLayer* help = zubrel::HelpLayer::create();
    main().addChild(help, 4);
    harness().pressBack();
    EXPECT_TRUE(covered()) << "the release that closed it is not acted on beneath";
    // Closing by the back key frees the state after a short delay, unlike the removal tested
    // above, and 0.3 seconds is enough for it to pass.
    harness().step(0.3);
    EXPECT_FALSE(covered());
}

TEST_F(Covers, ACoverOpenedWhileTheLastOneIsClearingKeepsTheState) {
    // Two ways to start a delayed clearing: a cover closed by the player and an overlay hidden by
    // the code.
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"help closed by back",
         [this] {
             main().addChild(zubrel::HelpLayer::create(), 4);
             harness().pressBack();
         }},
        {"loading overlay hidden",
         [] {
             zubrel::LoadingLayer::showLoadingLayer();
             zubrel::LoadingLayer::hideLoadingLayer();
         }},
    };
    for (const auto& [name, closeFirst] : closings) {
        closeFirst();
        harness().step(0.1);
        // The weak pointer does not keep the layer alive, so the test can tell later whether the
        // cover was destroyed.
        const engine::WeakPtr<zubrel::HelpLayer> second(zubrel::HelpLayer::create());
        main().addChild(second.get(), 4);
        // Now 0.4 seconds have passed since the first cover closed, so its delayed clearing is due
        // while the second cover is still open.
        harness().step(0.3);
        EXPECT_TRUE(covered()) << name << ": the first cover's clearing took the second's state";
        ASSERT_TRUE(second) << name;
        harness().pressBack();
        // Either outcome counts as closed: the layer is already destroyed, or it still exists but
        // has no parent.
        EXPECT_TRUE(!second || !second->getParent()) << name << ": back closed the second";
        harness().step(0.3);
        EXPECT_FALSE(covered()) << name;
    }
}

class MenuHandOver : public scenarios::RoundScenario {
  protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the game starts with the menu on screen.
        menu_ = testing_support::GameBoot::Menu::Shown;
        RoundScenario::SetUp();
        bootSettled();
    }
};

TEST_F(MenuHandOver, TheHelpButtonDuringTheFadeOpensNothingAndTheRoundKeepsItsBackKey) {
    auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(main().getWelcomeLayer());
    ASSERT_NE(menu, nullptr);
    tapNode(menu->findDescendant("btn_normal"));
    // Long enough for the hand-over to begin, yet the menu must still exist because the next line
    // searches it for the help button.
    harness().step(0.3);
    tapNode(menu->findDescendant("btn_help"));
    for (engine::Node* child : menu->getChildren()) {
        EXPECT_EQ(dynamic_cast<zubrel::HelpLayer*>(child), nullptr) << "the leaving menu opened it";
    }
    // Waits at most three seconds for the menu to go. After this loop the menu pointer must not be
    // used any more.
    for (double t = 0; t < 3 && main().getWelcomeLayer(); t += testing_support::kFrame) {
        harness().step();
    }
    ASSERT_EQ(main().getWelcomeLayer(), nullptr);
    harness().step(0.5);
    EXPECT_FALSE(covered()) << "the round ignores the back key";
    // Looks for a help layer a second time, now on the round itself, in case it was attached there
    // and not to the menu.
    for (engine::Node* child : main().getChildren()) {
        EXPECT_EQ(dynamic_cast<zubrel::HelpLayer*>(child), nullptr);
    }
    // A Perfect pour shows that the round really takes touches after the hand-over.
    EXPECT_EQ(pourFor(SwapResult::Perfect), SwapResult::Perfect);
}

}  // namespace
