// Delivers touches and keys to listeners in scene-graph priority (topmost drawn node first).
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;
class Node;

// One per director. Listeners are called only while their node is on stage (hidden nodes
// included). Adding or removing listeners inside a callback is safe: a removed listener is
// not called later in the same dispatch, and a new one waits for the next event.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers the listener with the node's priority; the dispatcher retains it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Removes every listener bound to the node (done by the node's clean-up).
    void removeEventListenersForTarget(Node* node);
    // Number of registered listeners.
    std::size_t listenerCount() const { return listeners_.size(); }

    // Touch input in design coordinates, for the scene rooted at `scene`.
    void touchBegan(Node* scene, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Key input for the scene rooted at `scene`.
    void keyPressed(Node* scene, KeyCode key);
    void keyReleased(Node* scene, KeyCode key);

  private:
    // Registered listeners of the given kind whose node is on stage under `scene`, topmost first.
    template <typename Listener>
    std::vector<RefPtr<Listener>> listenersInPriorityOrder(Node* scene) const;
    void finishTouch(int id, Vec2 location, bool cancelled);

    std::vector<RefPtr<EventListener>> listeners_;
    // Registered listeners per node.
    std::unordered_map<const Node*, int> listenersOfNode_;
    RefPtr<EventListenerTouchOneByOne> touchOwner_;
    Touch touch_;
    bool touchActive_ = false;
};

}  // namespace engine
