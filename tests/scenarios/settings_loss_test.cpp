// The settings file can be lost or damaged while the database survives: the next start keeps
// every value the database holds instead of running the first start again over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/db/db_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_table.h"
#include "engine/store/settings_store.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::GameBoot;
using zubrel::GameState;
namespace settings = zubrel::settings;

constexpr int kBonusPaidAt = 1'700'000'000;

// The progress a player has made by the time the settings go.
void makeProgress() {
    GameState* state = GameState::getInstance();
    state->setUserName("Mara");
    state->saveValue("user_gid", "12345678");
    state->saveSkilledBestScore(40);
    state->saveMasterBestScore(30);
    state->saveCoin(475);
    // Seven points, the rest arriving over the next 13 x 300 seconds.
    state->setEnergyCount(7);
    state->setEnergyFullTime(static_cast<int>(engine::clock().unixSeconds()) + 13 * 300);
    state->recordBonusPaid(kBonusPaidAt);
}

int rowsOf(const char* key) {
    return zubrel::countStateRows(zubrel::DBManager::getInstance()->getWritableDatabase(), key);
}

class SettingsLoss : public ::testing::TestWithParam<const char*> {
  protected:
    std::string settingsPath() const { return data_.path() + "settings.json"; }

    testing_support::TempDir data_;
};

TEST_P(SettingsLoss, TheNextStartKeepsEveryValueTheDatabaseHolds) {
    {
        GameBoot first(data_);
        ASSERT_TRUE(first.reachMainScene());
        makeProgress();
        ASSERT_TRUE(engine::SettingsStore::getInstance()->flush());
    }
    const std::string damage = GetParam();
    if (damage.empty()) {
        std::filesystem::remove(settingsPath());
    } else {
        testing_support::TempDir scratch;
        std::filesystem::copy_file(scratch.write("damaged", damage), settingsPath(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    GameBoot second(data_);
    ASSERT_TRUE(second.reachMainScene());
    second.harness().step(1);

    GameState* state = GameState::getInstance();
    EXPECT_EQ(state->getCurrentUserInfo().name, "Mara");
    EXPECT_EQ(state->getCurrentUserInfo().gid, "12345678");
    EXPECT_EQ(state->getSkilledBestScore(), 40);
    EXPECT_EQ(state->getMasterBestScore(), 30);
    EXPECT_EQ(state->getCoin(), 475);
    EXPECT_EQ(state->getEnergyCount(), 7);
    // Today's bonus stays paid.
    EXPECT_EQ(settings::read(settings::kLastBonusTime), kBonusPaidAt);
    for (const char* key : {"user_name", "user_nationality", "user_gid", "energy",
                            "skilled_best_score", "master_best_score", "perfect_best_score"}) {
        EXPECT_EQ(rowsOf(key), 1) << key;
    }
    // Not a first start: the flags are set again from the database, the early rewards are not
    // granted a second time.
    EXPECT_TRUE(settings::read(settings::kInitDefault));
    EXPECT_TRUE(settings::read(settings::kInitDefaultUserGid));
    EXPECT_FALSE(settings::read(settings::kIsFirstLaunch));
    EXPECT_EQ(settings::read(settings::kFirstRewardCount), 0);

    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
        keptAside += entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0;
    }
    EXPECT_EQ(keptAside, damage.empty() ? 0 : 1);
    if (!damage.empty()) {
        EXPECT_TRUE(second.harness().log().contains("settings.json is damaged"));
    }
}

INSTANTIATE_TEST_SUITE_P(LostOrDamaged, SettingsLoss,
                         ::testing::Values("", "{\"InitDefault\": true, \"language\": \"e",
                                           "\x7f\x45\x4c\x46\x02\x01"),
                         [](const auto& param) {
                             return std::string(param.index == 0 ? "Lost" : "Damaged") +
                                    std::to_string(param.index);
                         });

}  // namespace
