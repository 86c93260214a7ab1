// Boots the whole game headless: the built resource root, a fresh writable directory, a
// chosen device language, the recording audio player and the application's launch hook.
#pragma once

#include <memory>
#include <string>

#include "app/app_shell.h"
#include "engine/audio/recording_audio.h"
#include "tests/support/harness.h"
#include "tests/support/refused_address.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// One process start of the game; destroying it ends the "process" (singletons dropped) while
// the writable directory lives on in the owner of `dataDir`, so the next boot is a restart.
class GameBoot {
  public:
    // Whether the main scene opens with the main menu over the round, as in the game, or
    // without it (for tests of one screen or of rounds started directly).
    enum class Menu { Shown, Left };
    // Whether the installation has already seen the help its first round opens; tests that
    // are not about the help start with it seen.
    enum class FirstRoundHelp { Seen, AsStored };

    // Boots with the device language tag (e.g. "de-AT") and the given data directory, on a
    // screen of `framePixels` (its aspect sets the visible width; the height stays 1280).
    GameBoot(const TempDir& dataDir, const std::string& deviceLanguage = "en",
             Menu menu = Menu::Shown, engine::Size framePixels = {720, 1280},
             FirstRoundHelp help = FirstRoundHelp::Seen);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Runs frames until the main scene has replaced the launch scene (at most `seconds`),
    // then lets the start's server requests finish (see settleRequests).
    bool reachMainScene(double seconds = 2);

    // Delivers the answers of every request in flight, and of those they send, without
    // moving game time, so a late answer of the start cannot land in the middle of a test.
    // Bounded by a few seconds of real time.
    void settleRequests();

    Harness& harness() { return harness_; }
    zubrel::AppShell& shell() { return *shell_; }
    engine::RecordingAudio& audio() { return audio_; }

  private:
    Harness harness_;
    RefusedAddress noServer_;
    engine::RecordingAudio audio_;
    std::unique_ptr<zubrel::AppShell> shell_;
};

}  // namespace testing_support
