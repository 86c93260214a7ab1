// The back-key and cover-state plumbing shared by every layer base.
#pragma once

#include <functional>

#include "engine/input/event_listener.h"

namespace engine {
class Node;
}

namespace zubrel {

// Raises the game state's keyboard level by one and returns the new level.
int raiseKeyboardLevel();
// Lowers the game state's keyboard level by one.
void lowerKeyboardLevel();

// Registers a keyboard listener on `layer` whose key releases go to `onRelease`; replaces the
// one registered before, so a layer that enters the stage again keeps a single listener.
engine::EventListenerKeyboard* registerKeyReleased(
    engine::Node* layer, engine::EventListenerKeyboard* previous,
    std::function<void(engine::KeyCode, engine::Event*)> onRelease);

// Sets the cover state for a cover that has come up.
void raiseHighLevelCoverState();

// Schedules the one-shot "setHighLevelCoverState" that clears the cover state 0.3 s later, so
// the back-key release that closed a cover is not acted on twice. Scheduling it again restarts
// it; a scene change does not cancel it; a cover raised in the meantime keeps the state.
void clearHighLevelCoverStateLater();

}  // namespace zubrel
