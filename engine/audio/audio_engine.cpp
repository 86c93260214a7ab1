#include "engine/audio/audio_engine.h"

#include "engine/audio/recording_audio.h"

namespace engine {
namespace {

AudioEngine*& current() {
    static AudioEngine* engine = nullptr;
    return engine;
}

}  // namespace

AudioEngine& audio() {
    static RecordingAudio silent;
    AudioEngine* engine = current();
    return engine != nullptr ? *engine : silent;
}

void setAudio(AudioEngine* engine) {
    current() = engine;
}

}  // namespace engine
