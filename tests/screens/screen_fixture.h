// A booted game on its main scene, for tests of the screens laid over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/game_boot.h"

namespace screens_testing {

// Boots the game in a fresh data directory and runs until the main scene is up.
class ScreenTest : public ::testing::Test {
  protected:
    explicit ScreenTest(const std::string& language = "en");

    testing_support::Harness& harness() { return boot_->harness(); }
    engine::Scene* scene() { return harness().scene(); }
    // The localised text of `key` and the interface font, as the screens use them.
    static std::string strings(const std::string& key);
    static std::string interfaceFont();

    testing_support::TempDir data_;
    std::unique_ptr<testing_support::GameBoot> boot_;
};

}  // namespace screens_testing
