/*
 * Checks effect ids, volume limits and music state against a real MixerAudio. Before each test the
 * fixture writes a generated WAV file into a temporary directory, makes that directory the
 * resource root and only then opens the audio, so the relative paths in the tests resolve there. A
 * test is skipped when no device opens.
 */
#include "engine/backends/sdl/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/resources/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

// A second of 8-bit mono silence at 8 kHz as a WAV file.
std::string silentWav() {
    // One mono byte per sample, so this is at once the sample count, the data size in bytes and,
    // at 8 kHz, one second.
    const uint32_t samples = 8000;
    std::string wav = "RIFF";
    // WAV numbers are little-endian: 8000 (0x1F40) goes out as 40 1F 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wav += "data";
    put32(samples);
    // Unsigned 8-bit samples are centred on 128, so silence is 128 and not 0.
    wav.append(samples, static_cast<char>(128));
    return wav;
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before open(), because SDL reads the driver name when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_.write("audio/water.wav", silentWav());
        engine::FileUtils::getInstance()->setResourceRoot(dir_.path());
        if (!audio_.open()) {
            GTEST_SKIP() << "no audio device, not even the dummy one";
        }
    }
    testing_support::TempDir dir_;
    engine::sdl::MixerAudio audio_;
};

TEST_F(MixerAudioTest, EffectsGetDistinctIdsAndMissingFilesPlayNothing) {
    EXPECT_EQ(audio_.playEffect("audio/none.mp3", false, 1, 0, 1), 0U);
    const unsigned looping = audio_.playEffect("audio/water.wav", true, 1, 0, 1);
    const unsigned once = audio_.playEffect("audio/water.wav", false, 1, -1, 0.5F);
    EXPECT_NE(looping, 0U);
    EXPECT_NE(once, 0U);
    EXPECT_NE(looping, once);
    audio_.stopEffect(once);
    audio_.stopAllEffects();
    // Unloading does not retire the path: the next play of it still gets an id.
    audio_.unloadEffect("audio/water.wav");
    EXPECT_NE(audio_.playEffect("audio/water.wav", false, 1, 0, 1), 0U);
}

TEST_F(MixerAudioTest, MusicStaysPlayingWhilePausedAndVolumesClamp) {
    audio_.playBackgroundMusic("audio/none.mp3", true);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    audio_.playBackgroundMusic("audio/water.wav", true);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.pauseBackgroundMusic();
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.resumeBackgroundMusic();
    audio_.setBackgroundMusicVolume(1.5F);
    EXPECT_FLOAT_EQ(audio_.getBackgroundMusicVolume(), 1);
    audio_.setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio_.getEffectsVolume(), 0);
    audio_.stopBackgroundMusic(true);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

}  // namespace
