/*
 * Gives each test a manual clock, its own directory, an initialised database and a recording host,
 * then runs queued work and drops the singletons at the end.
 */
#include "tests/platform/platform_fixture.h"

#include "content/db/db_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/app/process_state.h"
#include "engine/base/main_thread_queue.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "platform/android_helper.h"

namespace platform_testing {

PlatformTest::PlatformTest() {
    engine::setClock(&clock_);
    engine::FileUtils::getInstance()->setWritablePath(dir_.path());
    engine::SettingsStore::getInstance()->reload();
    zubrel::DBManager::getInstance()->initDatabase();
    zubrel::AndroidHelper::getInstance()->setHost(std::make_unique<RecordingHost>(host_));
}

PlatformTest::~PlatformTest() {
    engine::MainThreadQueue::getInstance()->runPending();
    // Every facade, the game state and the database go, as at the end of a process.
    engine::ProcessState::getInstance()->reset();
    // clock_ dies with the fixture, so the engine must not keep its address.
    engine::setClock(nullptr);
}

void PlatformTest::setRewardAvailable(bool available) {
    const auto now = static_cast<int>(engine::clock().unixSeconds());
    // With the clock at 1000, true stores 939 and false stores 1000: a stamp 61 seconds old counts
    // as available.
    zubrel::settings::write(zubrel::settings::kRewardTime, available ? now - 61 : now);
}

}  // namespace platform_testing
