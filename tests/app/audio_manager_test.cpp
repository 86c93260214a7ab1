/*
 * Runs the audio manager against a recording player instead of a sound device, so a case can read
 * back the volumes, calls and looping effects that its requests produced. The fixture builds the
 * process-wide state the manager relies on: placeholder sound files, resource and writable paths,
 * reloaded settings and the active player. The switch is checked as a volume control only, with
 * music and requests carrying on beneath it.
 */
#include "app/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/app/process_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace {

using zubrel::AudioManager;

// Each case starts as a fresh process would: new settings, a new manager and player.
class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest() {
        for (const char* file :
             {"audio/bgm_welcome.mp3", "audio/water.mp3", "audio/btn_default.mp3"}) {
            dir.write(file, "sound");
        }
        // Both paths point at the temporary folder before reload(), so the settings are read again
        // with that folder in place.
        engine::FileUtils::getInstance()->setResourceRoot(dir.path());
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        engine::SettingsStore::getInstance()->reload();
        engine::setAudio(&player);
    }
    // A destructor body runs before the members are destroyed, so dir and player still exist
    // during the reset.
    ~AudioManagerTest() override { engine::ProcessState::getInstance()->reset(); }
    testing_support::TempDir dir;
    engine::RecordingAudio player;
};

TEST_F(AudioManagerTest, SoundIsOnAtFirstStartAndTheSwitchOnlySetsVolumes) {
    AudioManager* audio = AudioManager::getInstance();
    EXPECT_TRUE(audio->getAudioEnabled());
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 1);

    audio->playBackgroundMusic("audio/bgm_welcome.mp3", true);
    audio->setAudioEnabled(false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 0);
    // Requests still reach the player while sound is off.
    audio->playEffect("audio/btn_default.mp3");
    EXPECT_EQ(player.calls().back().op, "playEffect");
    EXPECT_EQ(player.calls().back().args, (std::vector<double>{0, 1, 0, 1}));

    // toggleAudioEnabled() returns the new state: sound is off here, so the first call gives true
    // and the second false.
    EXPECT_TRUE(audio->toggleAudioEnabled());
    EXPECT_FALSE(audio->toggleAudioEnabled());
    EXPECT_EQ(player.currentMusic(), "audio/bgm_welcome.mp3");
}

TEST_F(AudioManagerTest, SavingStoresTheSwitchAtOnce) {
    AudioManager* audio = AudioManager::getInstance();
    audio->setAudioEnabled(false);
    audio->saveAudioEnabled();
    // Reloading drops what is only in memory. The default passed below is true, so a false can
    // come only from the stored value.
    engine::SettingsStore::getInstance()->reload();
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("audio_enabled", true));
}

TEST_F(AudioManagerTest, StopAllEffectsEndsTheLoopingPourSound) {
    AudioManager* audio = AudioManager::getInstance();
    audio->playEffect("audio/water.mp3", true);
    audio->stopAllEffects();
    EXPECT_TRUE(player.loopingEffects().empty());
}

}  // namespace
