// Touch and keyboard listeners, bound to a node whose place in the scene sets their priority.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

// Base of listeners: enabled flag and the node the listener belongs to.
class EventListener : public Ref {
  public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node that sets the priority; null until added to the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    // True while registered with the dispatcher.
    bool isRegistered() const { return registered_; }

  protected:
    EventListener() = default;

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

// Receives a single touch. The listener whose onTouchBegan returns true first owns the touch
// and alone receives its moves, end or cancel; with swallowing, listeners below never see it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    bool swallow_ = false;
};

// Receives every key press and release while its node is on stage.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
