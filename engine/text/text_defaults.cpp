/*
 * Hands out the text defaults held by the process state.
 */
#include "engine/text/text_defaults.h"

#include "engine/app/process_state.h"

namespace engine {

TextDefaults* TextDefaults::getInstance() {
    return ProcessState::getInstance()->textDefaults();
}

}  // namespace engine
