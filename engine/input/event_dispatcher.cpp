/*
 * Keeps one list of registered listeners and sends them touches and keys. Each touch start or key
 * event numbers the scene's nodes in draw order and walks a sorted copy of the matching listeners,
 * topmost first. The start of a touch picks an owner, and later moves and the end go straight to
 * it without sorting again. Removal clears a listener's registered flag, which the dispatch loops
 * check before each call, so callbacks may change the list.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Numbers every node of the tree in draw order: negative z children, the node, the rest.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children sorted by local z, since the loop stops at the first one that is not
    // negative. A node with childless children at z -1, 0 and 2 gets number 1, and they get 0, 2
    // and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], order, next);
    }
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener already registered keeps its first node; it must be removed before it can be
    // bound to another.
    if (!listener || !node || listener->registered_) {
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
    ++listenersOfNode_[node];
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    // Cleared first, because a dispatch in progress may still hold this listener in its own copy
    // of the list.
    listener->registered_ = false;
    if (const auto counted = listenersOfNode_.find(listener->node_);
        counted != listenersOfNode_.end() && --counted->second == 0) {
        listenersOfNode_.erase(counted);
    }
    if (touchOwner_.get() == listener) {
        touchOwner_.reset();
    }
    // The list may hold the last reference, so this one keeps the listener alive until the erase
    // is finished.
    RefPtr<EventListener> keepAlive(listener);
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Every node that goes away asks; most never had a listener.
    if (listenersOfNode_.erase(node) == 0) {
        return;
    }
    // Holds the removed listeners until the function returns, so none is destroyed while the list
    // is being compacted.
    std::vector<RefPtr<EventListener>> removed;
    for (auto& listener : listeners_) {
        if (listener->node_ == node) {
            listener->registered_ = false;
            removed.push_back(listener);
        }
    }
    if (removed.empty()) {
        return;
    }
    if (touchOwner_ && !touchOwner_->registered_) {
        touchOwner_.reset();
    }
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

// Builds a fresh list of references for one event, which stays valid when callbacks add or remove
// listeners. The tree is numbered again each time, so changes in z order or parentage count from
// the next event on.
template <typename Listener>
std::vector<RefPtr<Listener>> EventDispatcher::listenersInPriorityOrder(Node* scene) const {
    std::vector<RefPtr<Listener>> result;
    if (!scene) {
        return result;
    }
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawOrder(scene, order, next);
    // Ranks 2, 5, 2 become 5, 2, 2, and the two equal ones stay in the order they were registered.
    std::vector<std::pair<int, Listener*>> ranked;
    for (const auto& listener : listeners_) {
        auto* typed = dynamic_cast<Listener*>(listener.get());
        if (!typed || !listener->node_->isRunning()) {
            continue;
        }
        // A node outside this scene's tree has no number, so its listeners are left out.
        auto found = order.find(listener->node_);
        if (found != order.end()) {
            ranked.emplace_back(found->second, typed);
        }
    }
    // Topmost first; listeners of one node keep their order of registration.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    result.reserve(ranked.size());
    for (const auto& entry : ranked) {
        result.emplace_back(entry.second);
    }
    return result;
}

void EventDispatcher::touchBegan(Node* scene, int id, Vec2 location) {
    if (touchActive_) {
        // A new finger while one is down: the single-touch model ignores it.
        return;
    }
    touch_.begin(id, location);
    touchActive_ = true;
    touchOwner_.reset();
    for (auto& listener : listenersInPriorityOrder<EventListenerTouchOneByOne>(scene)) {
        if (!listener->isRegistered() || !listener->isEnabled() || !listener->onTouchBegan) {
            continue;
        }
        Event event(listener->getAssociatedNode());
        const bool claimed = listener->onTouchBegan(&touch_, &event);
        // Only the first claimer becomes the owner. If it does not swallow, listeners below still
        // get onTouchBegan, and one of them that claims and swallows stops the walk without taking
        // over the touch.
        if (claimed && !touchOwner_) {
            touchOwner_ = listener;
        }
        if (claimed && listener->isSwallowTouches()) {
            break;
        }
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    if (!touchActive_ || id != touch_.getId()) {
        return;
    }
    touch_.moveTo(location);
    // This reference keeps the owner alive if its callback removes it, which resets touchOwner_.
    // Only registration is checked here, so an owner disabled in mid-touch still gets its moves.
    RefPtr<EventListenerTouchOneByOne> owner = touchOwner_;
    if (owner && owner->isRegistered() && owner->onTouchMoved) {
        Event event(owner->getAssociatedNode());
        owner->onTouchMoved(&touch_, &event);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
    finishTouch(id, location, true);
}

// Common end of a touch, whether lifted or cancelled. The active flag and the owner are cleared
// before the callback runs, so the touch is over even when nobody claimed it or the owner has been
// removed.
void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    if (!touchActive_ || id != touch_.getId()) {
        return;
    }
    touch_.moveTo(location);
    touchActive_ = false;
    RefPtr<EventListenerTouchOneByOne> owner = std::move(touchOwner_);
    touchOwner_.reset();
    if (!owner || !owner->isRegistered()) {
        return;
    }
    // A reference into the owner, valid through the call because the local owner holds it.
    const auto& callback = cancelled ? owner->onTouchCancelled : owner->onTouchEnded;
    if (callback) {
        Event event(owner->getAssociatedNode());
        callback(&touch_, &event);
    }
}

void EventDispatcher::keyPressed(Node* scene, KeyCode key) {
    // Keys have no owner and are not swallowed: each enabled listener with a callback gets them,
    // unless an earlier callback removed it.
    for (auto& listener : listenersInPriorityOrder<EventListenerKeyboard>(scene)) {
        if (listener->isRegistered() && listener->isEnabled() && listener->onKeyPressed) {
            Event event(listener->getAssociatedNode());
            listener->onKeyPressed(key, &event);
        }
    }
}

void EventDispatcher::keyReleased(Node* scene, KeyCode key) {
    // Releases are not paired with presses, so a listener added while a key is down gets only the
    // release.
    for (auto& listener : listenersInPriorityOrder<EventListenerKeyboard>(scene)) {
        if (listener->isRegistered() && listener->isEnabled() && listener->onKeyReleased) {
            Event event(listener->getAssociatedNode());
            listener->onKeyReleased(key, &event);
        }
    }
}

}  // namespace engine
