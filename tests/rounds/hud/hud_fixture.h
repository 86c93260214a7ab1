// A HUD on an empty scene of a booted game, with the wall clock under the test's control.
#pragma once

#include <utility>
#include <vector>

#include "content/game_state/game_state.h"
#include "engine/scene/layer.h"
#include "rounds/hud_layer.h"
#include "tests/support/screen_test.h"

namespace hud_testing {

// Unix time the tests set the clock to.
inline constexpr int kNow = 1'700'000'000;

class HudTest : public testing_support::ScreenTest {
  protected:
    HudTest() {
        harness().clock().setUnixTime(kNow);
        zubrel::HUDLayer::setShopPanelFactory(
            [this](zubrel::BuyType type, bool notEnough) -> engine::Node* {
                shopRequests.emplace_back(type, notEnough);
                return engine::Layer::create();
            });
    }

    // Sets the game state's energy, then builds the HUD and puts it on the scene.
    zubrel::HUDLayer* makeHud(int energy, int fullTime) {
        state()->setEnergyCount(energy);
        state()->setEnergyFullTime(fullTime);
        hud = zubrel::HUDLayer::create();
        scene()->addChild(hud);
        return hud;
    }
    zubrel::GameState* state() { return zubrel::GameState::getInstance(); }
    engine::Node* hudNode(const char* name) { return hud->getRoot()->getChildByName(name); }

    zubrel::HUDLayer* hud = nullptr;
    std::vector<std::pair<zubrel::BuyType, bool>> shopRequests;
};

}  // namespace hud_testing
