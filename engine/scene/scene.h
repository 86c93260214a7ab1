// The root of what the director shows; one scene runs at a time.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// A root node sized to the visible area.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
