// The animated mascot of the bonus panel and the unlock announcement ("res/tx01").
#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace zubrel {

// Loads the "tx01" skeleton and atlas, adds the armature "21001" to `parent` at `position`
// and runs on `parent`: "ready" once, 0.2 s later "lightloop" (looping). Null (logged) when
// the files cannot be read.
engine::Node* addGreetingCharacter(engine::Node* parent, engine::Vec2 position);

}  // namespace zubrel
