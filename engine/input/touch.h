// One finger on the screen, and the event passed to listener callbacks.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

class Node;

// A touch in design coordinates (origin bottom-left, y up).
class Touch {
  public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return {location_.x - previous_.x, location_.y - previous_.y}; }

    // Used by the dispatcher as the finger moves.
    void begin(int id, Vec2 location);
    void moveTo(Vec2 location);

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// What a listener callback learns besides the touch or key: the node it is bound to.
class Event {
  public:
    explicit Event(Node* currentTarget = nullptr) : currentTarget_(currentTarget) {}
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Node* currentTarget_;
};

}  // namespace engine
