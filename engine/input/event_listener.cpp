/*
 * Factories for the two listener kinds; a new listener receives nothing until the dispatcher
 * registers it.
 */
#include "engine/input/event_listener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return engine::create<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return engine::create<EventListenerKeyboard>();
}

}  // namespace engine
