#include "tests/platform/platform_fixture.h"

#include "content/db/db_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/base/main_thread_queue.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/record_manager.h"
#include "platform/twitter_controller.h"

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
    zubrel::RecordManager::destroyInstance();
    zubrel::TwitterController::destroyInstance();
    zubrel::FacebookController::destroyInstance();
    zubrel::AdController::destroyInstance();
    zubrel::AndroidHelper::destroyInstance();
    zubrel::GameState::destroyInstance();
    engine::setClock(nullptr);
}

void PlatformTest::setRewardAvailable(bool available) {
    const auto now = static_cast<int>(engine::clock().unixSeconds());
    zubrel::settings::write(zubrel::settings::kRewardTime, available ? now - 61 : now);
}

}  // namespace platform_testing
