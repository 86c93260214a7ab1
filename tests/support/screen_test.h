// A booted game showing an empty scene: the ground for tests of single screens and panels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/font_cache.h"
#include "tests/support/game_boot.h"

namespace testing_support {

// Boots the game headless (resources, atlases, game state), then replaces the main scene by
// an empty one, so a test sees only the layers it adds.
class ScreenTest : public ::testing::Test {
  protected:
    static constexpr double kBootSettleSeconds = 1.0;
    ScreenTest() : game_(data_, "en", GameBoot::Menu::Left) {
        EXPECT_TRUE(game_.reachMainScene());
        // The start's answers clear the cover state a moment later; that happens before the
        // test's own screen is up.
        harness().step(kBootSettleSeconds);
        harness().runEmptyScene();
        harness().step();
    }
    // The font cache outlives FreeType's library object at process exit (the library is
    // made later, on the first font), so fonts are handed back while both still exist.
    ~ScreenTest() override { engine::FontCache::getInstance()->clear(); }

    Harness& harness() { return game_.harness(); }
    engine::Scene* scene() { return harness().scene(); }

    // How often the effect has been started since boot.
    long effectPlays(const std::string& file) {
        const auto& calls = game_.audio().calls();
        return std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            return call.op == "playEffect" && call.file == file;
        });
    }

    TempDir data_;
    GameBoot game_;
};

}  // namespace testing_support
