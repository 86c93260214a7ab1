/*
 * Forwards the global audio functions to ProcessState, which holds the current player.
 */
#include "engine/audio/audio_engine.h"

#include "engine/app/process_state.h"

namespace engine {

AudioEngine& audio() {
    return *ProcessState::getInstance()->audio();
}

void setAudio(AudioEngine* engine) {
    ProcessState::getInstance()->setAudio(engine);
}

}  // namespace engine
