// A child process flushes the store in a loop and is killed at random moments; the file must
// always hold a whole earlier or later state.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::SettingsStore;

// Small enough for many flushes per child, and tied to the counter so a mix of two
// states shows.
std::string payloadFor(int counter) {
    // The letter repeats after 26 steps, so the number at the end tells those states apart: 1 and
    // 27 both fill with 'b', but end in "1" and "27".
    return std::string(8 * 1024, static_cast<char>('a' + counter % 26)) + std::to_string(counter);
}

[[noreturn]] void flushForever() {
    SettingsStore& store = *SettingsStore::getInstance();
    // Drops the values inherited through fork and takes up the file's state, so the counter climbs
    // on across children.
    store.reload();
    int counter = store.getIntegerForKey("counter");
    while (true) {
        ++counter;
        store.setIntegerForKey("counter", counter);
        store.setStringForKey("payload", payloadFor(counter));
        // _exit skips the exit handlers and unwritten stdio buffers copied from the parent; the
        // parent sees an exit instead of a signal and fails the test.
        if (!store.flush()) {
            ::_exit(1);
        }
    }
}

TEST(SettingsStoreKill, AKilledFlushLeavesTheOldOrTheNewFile) {
    const testing_support::TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    SettingsStore& store = *SettingsStore::getInstance();

    std::mt19937 random(20161122);
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int lastCounter = 0;
    int kills = 0;
    for (; kills < 150 && std::chrono::steady_clock::now() < deadline; ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            flushForever();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read, or it could still be writing during the
        // reload.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: a flush failed";

        const testing_support::LogCapture log;
        store.reload();
        EXPECT_TRUE(log.lines().empty()) << "after kill " << kills << ":\n" << log.text();
        const int counter = store.getIntegerForKey("counter");
        // Equality is allowed, since a child may die before its first flush is done.
        EXPECT_GE(counter, lastCounter) << "the file went back to an older state";
        // Until some child has completed a flush there is no file, the counter reads 0 and no
        // payload exists.
        if (counter > 0) {
            EXPECT_EQ(store.getStringForKey("payload"), payloadFor(counter))
                << "payload and counter come from different flushes";
        }
        lastCounter = counter;
    }
    EXPECT_GE(kills, 30);
    EXPECT_GT(lastCounter, 0) << "no child ever completed a flush";
}

}  // namespace
