/*
 * Tests an audio player that logs calls instead of being judged by sound, along with the state it
 * keeps: current music, looping effects, pause and volumes. The fixture points the file lookup at
 * a temporary directory, because whether a file exists decides if a play call succeeds. Tests then
 * make calls and compare the log and the state separately, since a failed call is logged but
 * changes no state. The last test installs the player as the process-wide one and takes it out
 * again.
 */
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/resources/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AudioCall;
using engine::RecordingAudio;

class RecordingAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(root_.path());
        engine::FileUtils::getInstance()->setSearchPaths({""});
        for (const char* file : {"audio/water.mp3", "audio/btn_default.mp3", "audio/bgm_sea.mp3",
                                 "audio/whitsle_start.MP3"}) {
            // The content is only a placeholder: these tests depend on the files' names and
            // existence, not on sound data.
            root_.write(file, "mp3");
        }
    }
    testing_support::TempDir root_;
    RecordingAudio audio_;
};

TEST_F(RecordingAudioTest, RecordsEveryCallWithItsArgumentsAndResult) {
    const unsigned loopId = audio_.playEffect("audio/water.mp3", true, 1.0F, 0.0F, 1.0F);
    const unsigned oneShot = audio_.playEffect("audio/btn_default.mp3", false, 1.5F, -0.5F, 0.25F);
    audio_.setEffectsVolume(0.0F);
    audio_.stopAllEffects();

    EXPECT_NE(loopId, 0U);
    EXPECT_NE(oneShot, loopId);
    // An entry holds the call's name, file, numeric arguments and result, with the loop flag
    // stored as 1 or 0. Values such as 1.5, -0.5 and 0.25 are exact in binary, so the floats can
    // be compared as doubles without a tolerance.
    const std::vector<AudioCall> expected{
        {"playEffect", "audio/water.mp3", {1, 1.0, 0.0, 1.0}, loopId},
        {"playEffect", "audio/btn_default.mp3", {0, 1.5, -0.5, 0.25}, oneShot},
        {"setEffectsVolume", "", {0.0}, 0},
        {"stopAllEffects", "", {}, 0},
    };
    EXPECT_EQ(audio_.calls(), expected);
}

// A long run keeps a bounded window that always ends with the latest calls, and the player's
// state (looping effects) is kept whole whatever the window dropped.
TEST_F(RecordingAudioTest, ALimitedLogKeepsTheLatestCallsAndStaysBounded) {
    audio_.setCallLimit(4);
    const unsigned looping = audio_.playEffect("audio/water.mp3", true, 1.0F, 0.0F, 1.0F);
    std::size_t largest = 0;
    for (int i = 0; i < 1000; ++i) {
        audio_.setEffectsVolume(static_cast<float>(i % 100) / 100);
        largest = std::max(largest, audio_.calls().size());
        // After pass i the player has received i + 2 calls, counting the playEffect before the
        // loop. So at least 2 entries are due at i = 0, 3 at i = 1, and 4 from i = 2 onwards.
        ASSERT_GE(audio_.calls().size(), std::min<std::size_t>(4, static_cast<std::size_t>(i) + 2));
        // The expected value is computed in float and then widened, just as the argument was, so
        // exact equality holds even for values like 0.01.
        EXPECT_EQ(audio_.calls().back().args, (std::vector<double>{(i % 100) / 100.0F}));
    }
    // The log may overshoot its limit of 4 between trims, but has to stay below twice that.
    EXPECT_LT(largest, 8U);
    EXPECT_EQ(audio_.loopingEffects(), (std::set<unsigned>{looping}));
}

TEST_F(RecordingAudioTest, AMissingFilePlaysNothingAndChangesNothingButIsRecorded) {
    audio_.playBackgroundMusic("audio/bgm_sea.mp3", true);
    audio_.playBackgroundMusic("audio/bgm_none.mp3", true);
    // Names are case-sensitive: only the ".MP3" spelling exists.
    EXPECT_EQ(audio_.playEffect("audio/whitsle_start.mp3", false, 1, 0, 1), 0U);
    EXPECT_NE(audio_.playEffect("audio/whitsle_start.MP3", false, 1, 0, 1), 0U);
    EXPECT_EQ(audio_.playEffect("audio/none.mp3", true, 1, 0, 1), 0U);

    EXPECT_EQ(audio_.currentMusic(), "audio/bgm_sea.mp3");
    EXPECT_TRUE(audio_.loopingEffects().empty());
    // Five calls were made and three of them failed; failures take their place in the order too,
    // which is why indexes 1 and 4 are failed ones.
    ASSERT_EQ(audio_.calls().size(), 5U);
    EXPECT_EQ(audio_.calls()[1].file, "audio/bgm_none.mp3");
    EXPECT_EQ(audio_.calls()[4].result, 0U);
}

TEST_F(RecordingAudioTest, LoopingEffectsRunUntilStopped) {
    const unsigned first = audio_.playEffect("audio/water.mp3", true, 1, 0, 1);
    const unsigned second = audio_.playEffect("audio/water.mp3", true, 1, 0, 1);
    audio_.playEffect("audio/btn_default.mp3", false, 1, 0, 1);
    // The same file played twice gives two separate loops, and the one-shot effect does not appear
    // in the set.
    EXPECT_EQ(audio_.loopingEffects(), (std::set<unsigned>{first, second}));
    audio_.stopEffect(first);
    EXPECT_EQ(audio_.loopingEffects(), std::set<unsigned>{second});
    audio_.stopAllEffects();
    EXPECT_TRUE(audio_.loopingEffects().empty());
}

TEST_F(RecordingAudioTest, SilentMusicKeepsPlayingAndVolumesStayInRange) {
    audio_.playBackgroundMusic("audio/bgm_sea.mp3", true);
    // Zero volume must not be taken for a stop: the music still counts as playing, and pausing is
    // tracked apart from volume.
    audio_.setBackgroundMusicVolume(0.0F);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.pauseBackgroundMusic();
    EXPECT_TRUE(audio_.isMusicPaused());
    audio_.resumeBackgroundMusic();
    EXPECT_FALSE(audio_.isMusicPaused());

    audio_.setBackgroundMusicVolume(1.7F);
    audio_.setEffectsVolume(-0.1F);
    // Out-of-range volumes are clamped to the nearest bound: 1.7 becomes 1 and -0.1 becomes 0.
    EXPECT_EQ(audio_.getBackgroundMusicVolume(), 1.0F);
    EXPECT_EQ(audio_.getEffectsVolume(), 0.0F);

    audio_.stopBackgroundMusic(true);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    EXPECT_EQ(audio_.currentMusic(), "");
}

TEST_F(RecordingAudioTest, TheProcessPlayerCanBeReplacedAndRestored) {
    engine::AudioEngine& fallback = engine::audio();
    engine::setAudio(&audio_);
    engine::audio().playEffect("audio/water.mp3", true, 1, 0, 1);
    EXPECT_EQ(audio_.calls().size(), 1U);
    // Passing null brings back the default player, the very object seen at the start. It must
    // happen before the fixture is destroyed, since the process holds a pointer to its member.
    engine::setAudio(nullptr);
    EXPECT_EQ(&engine::audio(), &fallback);
}

}  // namespace
