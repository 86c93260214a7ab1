// The headless audio player: plays nothing and records every call for tests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

// One recorded call: the operation's name, its file (or ""), its other arguments as numbers
// (bools as 0/1), and what it returned (effect id, or 0).
struct AudioCall {
    std::string op;
    std::string file;
    std::vector<double> args;
    unsigned result = 0;

    bool operator==(const AudioCall&) const = default;
};

// Keeps the state a real player would have (music, volumes, looping effects) without sound.
class RecordingAudio final : public AudioEngine {
  public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !music_.empty(); }
    void preloadBackgroundMusic(const std::string& file) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    // Every call so far, in order.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Forgets the recorded calls (not the state).
    void clearCalls() { calls_.clear(); }
    // Keeps a window of the latest calls, at least `limit` and fewer than twice that, so long
    // runs stay flat in memory; 0 (the default) keeps every call.
    void setCallLimit(std::size_t limit) { callLimit_ = limit; }
    // The music file on the channel ("" when stopped or never started).
    const std::string& currentMusic() const { return music_; }
    // True while the music is paused.
    bool isMusicPaused() const { return paused_; }
    // Ids of looping effects that have not been stopped.
    const std::set<unsigned>& loopingEffects() const { return looping_; }

  private:
    void record(std::string op, std::string file, std::vector<double> args, unsigned result = 0);

    std::vector<AudioCall> calls_;
    std::size_t callLimit_ = 0;
    std::string music_;
    bool paused_ = false;
    float musicVolume_ = 1.0F;
    float effectsVolume_ = 1.0F;
    unsigned nextId_ = 1;
    std::set<unsigned> looping_;
};

}  // namespace engine
