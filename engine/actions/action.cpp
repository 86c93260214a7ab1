/*
 * Keeps the progress of the basic actions: intervals turn summed seconds into a fraction capped at
 * 1, instants fire once per start.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float /*t*/) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0F, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Zero durations skip the division. elapsed_ itself stays uncapped, which RepeatForever needs
    // to measure its overshoot.
    update(duration_ > 0 ? std::min(1.0F, elapsed_ / duration_) : 1.0F);
    if (duration_ <= 0) {
        elapsed_ = std::max(elapsed_, duration_);
    }
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    update(1);
}

void ActionInstant::update(float /*t*/) {
    if (!done_) {
        // Set before execute() so that a nested update cannot fire it twice.
        done_ = true;
        execute();
    }
}

}  // namespace engine
