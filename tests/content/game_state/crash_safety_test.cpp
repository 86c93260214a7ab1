// Kills a process that is writing game-state values and checks what the file kept.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/db/db_manager.h"
#include "content/db/statement.h"
#include "content/game_state/game_state.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using zubrel::GameState;

// Writes coin = best_score = 1, 2, 3 ... for ever, acknowledging each pair on the pipe.
[[noreturn]] void writeForEver(int ackFd) {
    GameState* state = GameState::getInstance();
    for (int i = 1;; ++i) {
        // The order is part of the test: coin, then best_score, then the acknowledgement. The
        // parent's checks after a kill rely on it.
        state->saveCoin(i);
        state->saveBestScore(i);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            // _exit skips the exit handlers and stream buffers copied from the parent. The normal
            // exit also lets the parent see that the child was not killed.
            _exit(2);
        }
    }
}

// The last value the child acknowledged before it died, at least `last`.
int lastAcknowledged(int ackFd, int last) {
    int value = 0;
    // Numbers already in the pipe outlive the child. The loop ends at end of file, which comes
    // only when every write end is closed.
    while (read(ackFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    return last;
}

class CrashSafetyTest : public DatabaseTest {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::SettingsStore::getInstance()->reload();
        zubrel::DBManager::getInstance()->initDatabase();
        // Loading once lets the first-start rows be written here, before any child begins to
        // count.
        GameState::getInstance()->loadGameState();
        // The child opens its own connection: none may cross the fork.
        GameState::destroyInstance();
        zubrel::DBManager::getInstance()->closeDatabase();
    }

    void TearDown() override { GameState::destroyInstance(); }

    std::string integrity() const {
        sqlite3* db = openSeparately();
        std::string result;
        {
            // The block ends the statement before the connection is closed, since sqlite3_close
            // refuses while one is open.
            zubrel::Statement check(db, "PRAGMA integrity_check;");
            if (check.step() == SQLITE_ROW) {
                result = check.columnText(0);
            }
        }
        sqlite3_close(db);
        return result;
    }

    int stored(const char* key) const {
        return queryInt(std::string("SELECT gs_value FROM game_state WHERE gs_key = '") + key +
                        "'");
    }
};

TEST_F(CrashSafetyTest, KilledWriterLeavesAnIntactFileWithOldOrNewValues) {
    std::mt19937 random(20161122);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int kills = 0;
    // At least 12 kills, then more until five seconds have passed or 40 are done.
    while (kills < 12 || (std::chrono::steady_clock::now() < deadline && kills < 40)) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With the parent as the only reader, a child that outlives it is stopped by SIGPIPE
            // at its next write instead of running on.
            close(pipeFds[0]);
            writeForEver(pipeFds[1]);
        }
        // If the parent kept its write end, lastAcknowledged would wait for ever after the child's
        // death.
        close(pipeFds[1]);
        int first = 0;
        // Waiting for the first pair matters because each child counts from 1 again: an earlier
        // kill would leave the values of the run before in the file.
        ASSERT_EQ(read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
            << "the writer stopped before its first write";
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Only an end by signal counts; a child that left through _exit(2) had a failed pipe
        // write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
        const int acknowledged = lastAcknowledged(pipeFds[0], first);
        close(pipeFds[0]);
        ++kills;

        ASSERT_EQ(integrity(), "ok") << "after kill " << kills;
        const int coin = stored("coin");
        const int best = stored("best_score");
        // The pair in flight may have reached the file in part: coin first, then best_score.
        EXPECT_TRUE(coin == acknowledged || coin == acknowledged + 1)
            << "coin " << coin << " after ack " << acknowledged << ", kill " << kills;
        // If 7 was acknowledged last, the file may hold 7 and 7, coin 8 with best 7, or 8 and 8
        // when the kill came just before the acknowledgement.
        EXPECT_TRUE(best == coin || best == coin - 1)
            << "best " << best << " with coin " << coin << ", kill " << kills;
    }
}

}  // namespace
