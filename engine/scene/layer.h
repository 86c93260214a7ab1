// A full-screen node that screens and dialogs derive from.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// A node sized to the visible area, anchored at its lower-left corner.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
