/*
 * Turns one stored on/off switch into the engine's music and effects volumes and passes playback
 * requests straight on to the engine's player. The first getInstance call reads the switch and
 * applies it, so the volumes are settled before the caller gets the manager. Later changes are
 * heard at once, but they reach the settings only through saveAudioEnabled.
 */
#include "app/audio_manager.h"

#include "content/game_state/settings_keys.h"
#include "engine/app/process_slot.h"
#include "engine/audio/audio_engine.h"
#include "engine/store/settings_store.h"

namespace zubrel {

using Slot = engine::ProcessSlot<AudioManager>;

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() = default;

AudioManager* AudioManager::getInstance() {
    // An existing instance returns early, so the stored switch is read only on creation and cannot
    // overwrite a change that has not been saved.
    if (AudioManager* manager = Slot::existing()) {
        return manager;
    }
    AudioManager* manager = Slot::getOrCreate([] { return new AudioManager(); });
    // init must come before setAudioEngine, which derives the volumes from the switch that init
    // reads.
    manager->init();
    manager->setAudioEngine();
    return manager;
}

bool AudioManager::init() {
    audioEnabled_ = engine::SettingsStore::getInstance()->getBoolForKey(
        settings::kAudioEnabled.name, settings::kAudioEnabled.fallback);
    return true;
}

void AudioManager::setAudioEngine() {
    const float volume = audioEnabled_ ? 1.0F : 0.0F;
    engine::audio().setBackgroundMusicVolume(volume);
    engine::audio().setEffectsVolume(volume);
}

// Volumes follow the field immediately: passing false sets both to 0.0, passing true sets both
// back to 1.0.
void AudioManager::setAudioEnabled(bool enabled) {
    audioEnabled_ = enabled;
    setAudioEngine();
}

bool AudioManager::toggleAudioEnabled() {
    setAudioEnabled(!audioEnabled_);
    return audioEnabled_;
}

void AudioManager::saveAudioEnabled() {
    auto& settings = *engine::SettingsStore::getInstance();
    settings.setBoolForKey(settings::kAudioEnabled.name, audioEnabled_);
    // Flushing here means the choice does not wait for some later write of the settings.
    settings.flush();
}

unsigned AudioManager::playEffect(const std::string& file, bool loop) {
    return engine::audio().playEffect(file, loop, 1.0F, 0.0F, 1.0F);
}

void AudioManager::stopEffect(unsigned id) {
    engine::audio().stopEffect(id);
}
void AudioManager::stopAllEffects() {
    engine::audio().stopAllEffects();
}
void AudioManager::preloadEffect(const std::string& file) {
    engine::audio().preloadEffect(file);
}
void AudioManager::unloadEffect(const std::string& file) {
    engine::audio().unloadEffect(file);
}

void AudioManager::playBackgroundMusic(const std::string& file, bool loop) {
    engine::audio().playBackgroundMusic(file, loop);
}

void AudioManager::preloadBackgroundMusic(const std::string& file) {
    engine::audio().preloadBackgroundMusic(file);
}

void AudioManager::stopBackgroundMusic(bool releaseData) {
    engine::audio().stopBackgroundMusic(releaseData);
}

bool AudioManager::isBackgroundMusicPlaying() const {
    return engine::audio().isBackgroundMusicPlaying();
}
void AudioManager::pauseBackgroundMusic() {
    engine::audio().pauseBackgroundMusic();
}
void AudioManager::resumeBackgroundMusic() {
    engine::audio().resumeBackgroundMusic();
}

}  // namespace zubrel
