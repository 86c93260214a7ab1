// The game's one way to play sound, with the sound switch stored in the settings.
#pragma once

#include <string>

namespace zubrel {

// A façade over the engine's audio player. The switch only sets both volumes to 0 or 1:
// play requests are never filtered, so music keeps running silently while sound is off.
class AudioManager {
  public:
    virtual ~AudioManager();

    // The instance, built and switched on first use.
    static AudioManager* getInstance();

    // Applies the switch to the player's music and effects volumes.
    void setAudioEngine();
    bool getAudioEnabled() const { return audioEnabled_; }
    // Stores and applies the switch, without saving it.
    void setAudioEnabled(bool enabled);
    // Inverts, applies and returns the switch.
    bool toggleAudioEnabled();
    // Writes the switch to "audio_enabled" and flushes the settings at once.
    void saveAudioEnabled();

    // Plays an effect at pitch 1, pan 0, gain 1; returns its id (the game never keeps it).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void preloadBackgroundMusic(const std::string& file);
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

  private:
    AudioManager();
    bool init();

    bool audioEnabled_ = true;
};

}  // namespace zubrel
