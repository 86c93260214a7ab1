/*
 * Acts as a silent audio player: play, stop, preload and volume requests are written to a call
 * log, and a small model of what is playing is kept beside it. Music and effects take hold only if
 * the file exists, but the request is logged either way. Volumes are logged as given and stored
 * clamped to 0..1.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

#include "engine/resources/file_utils.h"

namespace engine {
namespace {

bool exists(const std::string& file) {
    return FileUtils::getInstance()->isFileExist(file);
}

double flag(bool value) {
    return value ? 1.0 : 0.0;
}

}  // namespace

void RecordingAudio::record(std::string op, std::string file, std::vector<double> args,
                            unsigned result) {
    // A limit of 0 or less keeps the whole log. With a limit of 4, the eighth call finds 7
    // entries, drops the oldest 4 and adds itself, leaving the newest 4.
    if (callLimit_ > 0 && calls_.size() + 1 >= 2 * callLimit_) {
        // Dropping half at a time keeps the cost per call constant.
        calls_.erase(calls_.begin(), calls_.end() - static_cast<std::ptrdiff_t>(callLimit_ - 1));
    }
    calls_.push_back({std::move(op), std::move(file), std::move(args), result});
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file, {flag(loop)});
    // A missing file leaves the earlier music and its paused state as they were.
    if (exists(file)) {
        music_ = file;
        paused_ = false;
    }
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic", "", {flag(releaseData)});
    music_.clear();
    paused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", "", {});
    // Without music there is nothing to pause, so the flag ends up false.
    paused_ = !music_.empty();
}

void RecordingAudio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", "", {});
    paused_ = false;
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file, {});
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume", "", {volume});
    musicVolume_ = std::clamp(volume, 0.0F, 1.0F);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    unsigned id = 0;
    if (exists(file)) {
        id = nextId_++;
        // Id 0 means nothing was played, so a counter that wraps round goes on from 1.
        if (nextId_ == 0) {
            nextId_ = 1;
        }
        // One-shot effects get an id but are not tracked; stopping one only adds to the log.
        if (loop) {
            looping_.insert(id);
        }
    }
    // Recorded last so that the entry can carry the id.
    record("playEffect", file, {flag(loop), pitch, pan, gain}, id);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    record("stopEffect", "", {static_cast<double>(id)});
    looping_.erase(id);
}

void RecordingAudio::stopAllEffects() {
    record("stopAllEffects", "", {});
    looping_.clear();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    record("preloadEffect", file, {});
}

void RecordingAudio::unloadEffect(const std::string& file) {
    record("unloadEffect", file, {});
}

void RecordingAudio::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", {volume});
    effectsVolume_ = std::clamp(volume, 0.0F, 1.0F);
}

}  // namespace engine
