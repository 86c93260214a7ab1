// The simple audio player the game needs: one music channel and any number of effects.
#pragma once

#include <string>

namespace engine {

// Plays music and effects named by resource paths. A missing file plays nothing and changes
// nothing. Main thread only.
class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // Starts the music, replacing what plays on the music channel.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; `releaseData` also drops its decoded data.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    // Pauses the music where it is.
    virtual void pauseBackgroundMusic() = 0;
    // Continues paused music.
    virtual void resumeBackgroundMusic() = 0;
    // True while music is playing (also when paused or silent at volume 0).
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Loads the music ahead of playing it.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Music volume, 0 to 1.
    virtual float getBackgroundMusicVolume() const = 0;
    // Sets the music volume, clamped to 0..1; playing music follows at once.
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Plays an effect and returns its id, or 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    // Stops one effect.
    virtual void stopEffect(unsigned id) = 0;
    // Stops every effect, looping ones included.
    virtual void stopAllEffects() = 0;
    // Loads an effect ahead of playing it.
    virtual void preloadEffect(const std::string& file) = 0;
    // Drops a loaded effect.
    virtual void unloadEffect(const std::string& file) = 0;
    // Effects volume, 0 to 1.
    virtual float getEffectsVolume() const = 0;
    // Sets the effects volume, clamped to 0..1.
    virtual void setEffectsVolume(float volume) = 0;
};

// The process's audio player: the one set with setAudio, or a silent recorder.
AudioEngine& audio();
// Replaces the process's audio player; null restores the silent recorder. The caller keeps
// ownership.
void setAudio(AudioEngine* engine);

}  // namespace engine
