// Connects the game state's device questions to the host activity.
#pragma once

#include "content/game_state/game_state.h"

namespace zubrel {

// The device id as the host reports it, or this installation's own id when the host reports
// none ("none" or nothing).
std::string deviceIdentity();
// The device id (as deviceIdentity) and country as the current host reports them.
HostQueries hostQueries();

}  // namespace zubrel
