// Connects the game state's device questions to the host activity.
#pragma once

#include "content/game_state/game_state.h"

namespace zubrel {

// The device id and country as the current host reports them.
HostQueries hostQueries();

}  // namespace zubrel
