/*
 * Sets up the engine's and the game's process-wide services for a test, then launches the
 * application on the harness's headless backend. The constructor points files, settings, audio,
 * server addresses and platform hosts at test versions before the launch hook runs. After that,
 * reachMainScene steps frames until the main layer appears and drains the start's requests.
 */
#include "tests/support/game_boot.h"

#include <chrono>
#include <thread>

#include "content/game_state/server_endpoint.h"
#include "engine/app/process_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/main_thread_queue.h"
#include "engine/director/director.h"
#include "engine/net/http_client.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"
#include "platform/desktop_kit.h"
#include "platform/record_manager.h"
#include "platform/vq_platform.h"
#include "rounds/main_layer.h"

namespace testing_support {

GameBoot::GameBoot(const TempDir& dataDir, const std::string& deviceLanguage, Menu menu,
                   engine::Size framePixels, FirstRoundHelp help)
    : harness_(framePixels) {
    if (menu == Menu::Left) {
        zubrel::MainLayer::setMenuBuilder(
            [](zubrel::MainLayer&) -> engine::Node* { return nullptr; });
    }
    auto& files = *engine::FileUtils::getInstance();
    files.setResourceRoot(ZUBREL_RESOURCE_ROOT);
    files.setSearchPaths({});
    files.setWritablePath(dataDir.path());
    // Comes after the writable path is set and before the tutorial status is written, so the
    // reload cannot replace that value.
    engine::SettingsStore::getInstance()->reload();
    if (help == FirstRoundHelp::Seen) {
        engine::SettingsStore::getInstance()->setIntegerForKey("tutorial_status", -1);
    }
    engine::setAudio(&audio_);
    // A game under test talks only to a server its test starts; without one, requests are
    // refused at once instead of waiting on the configured address.
    if (!zubrel::hasServerEndpointOverride()) {
        // The check runs once, here, so a test with its own server must set the override before it
        // constructs the GameBoot.
        zubrel::overrideGameServerBaseUrl(noServer_.url());
        zubrel::overrideSocialGraphBaseUrl(noServer_.url());
    }
    engine::Application::setDeviceLanguage(deviceLanguage);
    // The desktop stand-in plays the phone's host, as in the desktop program.
    zubrel::AndroidHelper::getInstance()->setHost(std::make_unique<zubrel::DesktopHost>());
    zubrel::VQPlatformLudrixHelper::setChannel(std::make_unique<zubrel::DesktopKit>());
    shell_ = std::make_unique<zubrel::AppShell>();
    shell_->application().applicationDidFinishLaunching();
}

// Members go in reverse order after this body, with harness_ last. Its destructor resets the
// process state again, but by then audio_ is gone, so the reset that may still reach the player
// has to happen here.
GameBoot::~GameBoot() {
    engine::Director::getInstance()->endScenes();
    zubrel::VQPlatform::VQPlatform::destroyInstance();
    // The game's singletons go while the recording player they may still call exists.
    engine::ProcessState::getInstance()->reset();
    shell_.reset();
}

bool GameBoot::reachMainScene(double seconds) {
    // Counts game time, not real time: 2 seconds are at most 128 frames of 1/64 s, with the scene
    // checked before each.
    for (double t = 0; t < seconds; t += kFrame) {
        engine::Scene* scene = harness_.scene();
        if (scene && !scene->getChildren().empty() &&
            dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front())) {
            settleRequests();
            return true;
        }
        harness_.step();
    }
    return false;
}

void GameBoot::settleRequests() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
    engine::MainThreadQueue& queue = *engine::MainThreadQueue::getInstance();
    while (Clock::now() < giveUp) {
        queue.runPending();
        // Both counts must be zero: a finished request may still have its answer queued, and
        // running an answer may send another request. On timeout the method returns without
        // reporting it.
        if (engine::HttpClient::getInstance()->pendingCount() == 0 && queue.pending() == 0) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
