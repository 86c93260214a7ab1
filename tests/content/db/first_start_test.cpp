// The first start creates the database so that a kill at any moment leaves a start that saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "content/db/db_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/state_table.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/content/content_fixture.h"
#include "tests/content/killed_child.h"

namespace {

using content_testing::ChildEnd;
using content_testing::DatabaseTest;
using content_testing::fileBytes;
using zubrel::DBManager;

// Adds the engine's writable path and settings to the fixture, since a whole start also loads the
// game state, and offers the check that each test ends with: that the next start can save.
class FirstStartTest : public DatabaseTest {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::SettingsStore::getInstance()->reload();
    }

    // Runs before the base destructor, so the game state goes while the database manager still
    // exists.
    void TearDown() override { zubrel::GameState::destroyInstance(); }

    // A start saves: a value written now reads back on a connection of its own.
    void expectAStartThatSaves(const std::string& when) {
        // This is the next start itself: a new manager runs initDatabase on whatever the directory
        // now holds.
        restartDatabase();
        DBManager* manager = DBManager::getInstance();
        EXPECT_EQ(manager->whyProgressCannotBeSaved(), "") << when;
        EXPECT_EQ(manager->getDatabaseVersion(), 2) << when;
        // A fresh file has 60 coins, so reading 77 back can only be the result of this write.
        EXPECT_TRUE(zubrel::storeStateValue(manager->getWritableDatabase(), "coin", "77")) << when;
        EXPECT_EQ(queryInt("SELECT gs_value FROM game_state WHERE gs_key = 'coin'"), 77) << when;
        EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 17) << when;
        // No half-made file may remain beside the database once a start has gone through.
        EXPECT_FALSE(std::filesystem::exists(databasePath() + "-creating")) << when;
    }

    void removeEverything() {
        // The connection is closed before its files are deleted from under it.
        DBManager::destroyInstance();
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            std::filesystem::remove_all(entry.path());
        }
        // Reloaded after the deletion, so that settings still held in memory do not outlive their
        // file.
        engine::SettingsStore::getInstance()->reload();
    }
};

TEST_F(FirstStartTest, KilledFirstStartAlwaysEndsWithANextStartThatSaves) {
    const std::string dir = dir_.path();
    // Sets up the path, settings, directory and key itself, so that a run depends on nothing that
    // removeEverything has just dropped.
    const auto firstStart = [dir] {
        engine::FileUtils::getInstance()->setWritablePath(dir);
        engine::SettingsStore::getInstance()->reload();
        DBManager* manager = DBManager::getInstance();
        manager->setDirectory(dir);
        manager->setDatabaseKey(content_testing::kTestKey);
        manager->initDatabase();
        zubrel::GameState::getInstance()->loadGameState();
    };
    // The quickest of a few whole first starts, so that kills fall all over one.
    auto took = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        removeEverything();
        // The clock starts after the clearing, so only the start itself is measured.
        const auto started = std::chrono::steady_clock::now();
        firstStart();
        took = std::min(took, std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started));
        zubrel::GameState::destroyInstance();
    }

    std::mt19937 random(20161122);
    // From 0 to the time of a whole start, so a kill can land before anything is written, in the
    // middle or close to the end. The seed is fixed, but the range follows the measured time, so
    // delays differ between machines.
    std::uniform_int_distribution<long> delay(0, took.count());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int killed = 0;
    int runs = 0;
    // At least 30 runs however slow the machine, then more until 8 seconds have passed or 80 runs
    // are done.
    while (runs < 30 || (std::chrono::steady_clock::now() < deadline && runs < 80)) {
        removeEverything();
        const ChildEnd end =
            content_testing::runAndKill(firstStart, std::chrono::microseconds(delay(random)));
        ASSERT_NE(end, ChildEnd::failed);
        killed += end == ChildEnd::killed ? 1 : 0;
        ++runs;
        expectAStartThatSaves("after run " + std::to_string(runs));
        // The helper's checks do not end the test, so this stops at the first run that left a bad
        // file.
        ASSERT_FALSE(HasFailure());
    }
    // With 30 runs at least 11 must have been killed; otherwise the test would mostly be checking
    // starts that had finished.
    EXPECT_GT(killed, runs / 3) << "too few runs were killed before they ended";
}

TEST_F(FirstStartTest, FileWithoutADatabaseHeaderCountsAsAbsentWithItsJournals) {
    struct Case {
        const char* name;
        std::string file;
        const char* companion;
    };
    const std::string junk(3000, '\x5a');
    for (const Case& c :
         {Case{"empty file", "", nullptr}, Case{"empty file and a journal", "", "-journal"},
          Case{"zeros shorter than a page and a log", std::string(1024, '\0'), "-wal"}}) {
        removeEverything();
        dir_.write(DBManager::kFileName, c.file);
        if (c.companion != nullptr) {
            dir_.write(std::string(DBManager::kFileName) + c.companion, junk);
        }
        expectAStartThatSaves(c.name);
        // SQLite would take a leftover journal of this name for the new database's own.
        EXPECT_FALSE(std::filesystem::exists(databasePath() + "-journal")) << c.name;
    }
}

TEST_F(FirstStartTest, FilesWithAnyContentAreNeverDeletedOrReplaced) {
    // These lie just past what counts as absent: one nonzero byte after 100 zeros, zeros for a
    // full 4096-byte page, and a header cut short. The 1024 zeros of the test above are still
    // replaced.
    for (const std::string& content :
         {std::string(100, '\0') + "x", std::string(4096, '\0'), std::string("SQLite")}) {
        removeEverything();
        dir_.write(DBManager::kFileName, content);

        DBManager::getInstance()->setDatabaseKey(content_testing::kTestKey);
        restartDatabase();
        // Creation asked for directly must refuse too, not only the start that decides whether to
        // create.
        EXPECT_FALSE(DBManager::getInstance()->createDatabase());
        DBManager::getInstance()->closeDatabase();

        EXPECT_EQ(fileBytes(databasePath()), content);
        EXPECT_NE(DBManager::getInstance()->whyProgressCannotBeSaved(), "");
    }
}

}  // namespace
