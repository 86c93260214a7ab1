// Finds a node's child by its class, for callers that know what they put on a node but not
// its name or tag.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// The first direct child of `parent` that is a T, or null (also for a null parent).
template <typename T>
T* childOfType(Node* parent) {
    if (!parent) {
        return nullptr;
    }
    for (Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
