// A booted game's round controller with a result panel opened on it, a recording host and
// a recording energy shop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/game_state/game_state.h"
#include "engine/audio/recording_audio.h"
#include "engine/scene/layer.h"
#include "platform/android_helper.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "tests/platform/recording_host.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace result_testing {

// Unix time the tests set the clock to.
inline constexpr int kNow = 1'700'000'000;

class ResultTest : public ::testing::Test {
  protected:
    ResultTest() { boot(); }

    // Starts the game (again) on the same data directory, as a new process.
    void boot() {
        game_.reset();
        // A round's end comes after the main menu has handed over to the round.
        game_ = std::make_unique<testing_support::GameBoot>(data_, "en",
                                                            testing_support::GameBoot::Menu::Left);
        EXPECT_TRUE(game_->reachMainScene());
        harness().clock().setUnixTime(kNow);
        host = std::make_shared<platform_testing::HostRecord>();
        zubrel::AndroidHelper::getInstance()->setHost(
            std::make_unique<platform_testing::RecordingHost>(host));
        zubrel::HUDLayer::setShopPanelFactory(
            [this](zubrel::BuyType type, bool notEnough) -> engine::Node* {
                shopRequests.emplace_back(type, notEnough);
                return engine::Layer::create();
            });
    }

    testing_support::Harness& harness() { return game_->harness(); }
    engine::RecordingAudio& audio() { return game_->audio(); }
    zubrel::GameState* state() { return zubrel::GameState::getInstance(); }
    zubrel::MainLayer& main() {
        return *dynamic_cast<zubrel::MainLayer*>(harness().scene()->getChildren().front());
    }

    // Ends the round in `mode` on a panel, as the round controller does.
    zubrel::ResultLayer* open(zubrel::GameType mode, int score, int best = 30,
                              bool newRecord = false, int earned = 0) {
        main().setGameType(mode);
        panel =
            zubrel::ResultLayer::open(&main(), score, best, newRecord, earned, state()->getCoin());
        return panel;
    }

    // A node of the panel's layout by path.
    template <typename T = engine::Node>
    T* node(const char* path) {
        auto* found = dynamic_cast<T*>(panel->getRoot()->getChildByPath(path));
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    // A finger tap in the middle of the node.
    void tapOn(engine::Node* target) {
        const engine::Size size = target->getContentSize();
        harness().tap(target->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Whether the panel is still on the round controller.
    bool panelShown() {
        const auto& children = main().getChildren();
        return std::any_of(children.begin(), children.end(), [](engine::Node* child) {
            return dynamic_cast<zubrel::ResultLayer*>(child) != nullptr;
        });
    }

    // How often the effect has been started since boot.
    long effectPlays(const std::string& file) {
        const auto& calls = audio().calls();
        return std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            return call.op == "playEffect" && call.file == file;
        });
    }

    // How often the host was asked for `call` ("review()").
    long hostCalls(const std::string& call) {
        return std::count(host->calls.begin(), host->calls.end(), call);
    }

    std::shared_ptr<platform_testing::HostRecord> host;
    std::vector<std::pair<zubrel::BuyType, bool>> shopRequests;
    zubrel::ResultLayer* panel = nullptr;

  private:
    testing_support::TempDir data_;
    std::unique_ptr<testing_support::GameBoot> game_;
};

}  // namespace result_testing
