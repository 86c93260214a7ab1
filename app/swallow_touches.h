// Swallowing single-touch listeners: one that claims every touch, one bound to an object.
#pragma once

#include "engine/director/director.h"
#include "engine/input/event_listener.h"

namespace zubrel {

// Registers, with the scene-graph priority of `target`, a swallowing listener that claims
// every touch and does nothing with it; returns it (the dispatcher retains it).
inline engine::EventListenerTouchOneByOne* claimAllTouches(engine::Node* target) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, target);
    return listener;
}

// Registers, with the scene-graph priority of `target`, a swallowing listener whose callbacks
// are `owner`'s onTouchBegan/Moved/Ended/Cancelled (onTouchBegan decides whether the touch is
// claimed); returns it (the dispatcher retains it).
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
