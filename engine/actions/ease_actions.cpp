/*
 * Runs another interval action over the same duration while bending its progress along an
 * exponential curve. The wrapper takes its duration from the inner action, forwards start and stop
 * to it, and passes each update through ease(), which the concrete classes supply.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>

namespace engine {

bool EaseAction::init(ActionInterval* action) {
    if (!action) {
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    inner_->update(ease(t));
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return engine::create<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const {
    // Unpinned, the curve would start at 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0F, 10 * (t - 1)));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return engine::create<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
    return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::pow(2.0F, -10 * t));
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return engine::create<EaseExponentialInOut>(action);
}

float EaseExponentialInOut::ease(float t) const {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // Each half is the curve at double speed and half height: t = 0.25 gives 0.5 * 2^-5, about
    // 0.016, and t = 0.75 gives about 0.984.
    return t < 0.5F ? 0.5F * std::pow(2.0F, 10 * (2 * t - 1))
                    : 0.5F * (2 - std::pow(2.0F, -10 * (2 * t - 1)));
}

}  // namespace engine
