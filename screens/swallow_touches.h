// Binds an object's four single-touch callbacks to a swallowing listener on a node.
#pragma once

#include "engine/director/director.h"
#include "engine/input/event_listener.h"

namespace zubrel {

// Registers, with the scene-graph priority of `target`, a swallowing listener whose callbacks
// are `owner`'s onTouchBegan/Moved/Ended/Cancelled; returns it (the dispatcher retains it).
template <typename Owner>
engine::EventListenerTouchOneByOne* swallowTouches(Owner* owner, engine::Node* target) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [owner](engine::Touch* t, engine::Event* e) {
        return owner->onTouchBegan(t, e);
    };
    listener->onTouchMoved = [owner](engine::Touch* t, engine::Event* e) {
        owner->onTouchMoved(t, e);
    };
    listener->onTouchEnded = [owner](engine::Touch* t, engine::Event* e) {
        owner->onTouchEnded(t, e);
    };
    listener->onTouchCancelled = [owner](engine::Touch* t, engine::Event* e) {
        owner->onTouchCancelled(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, target);
    return listener;
}

}  // namespace zubrel
