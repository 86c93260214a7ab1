/*
 * Builds actions out of child actions, each driven through the same start, update and stop calls
 * as a single one. The finite kinds derive a total duration in init() and translate their own
 * progress into each child's; RepeatForever has no duration and passes on raw frame time instead.
 * A child's effect may stop the whole composite, which clears target_, so code that goes on after
 * a child has run checks target_ first.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return engine::create<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            return false;
        }
        actions_.emplace_back(action);
        // Each start is the sum of the durations before it: 1, 0 and 2 seconds give starts 0, 1, 1
        // and a total of 3.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child starts here; update() starts each one when its turn comes, after the earlier ones
    // have finished.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

// One call can finish several children. With durations 1 and 2 at t = 0.5, now is 1.5: the first
// child completes and the second starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    const float now = t * getDuration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float duration = action->getDuration();
        const float local = duration > 0 ? (now - starts_[current_]) / duration : 1.0F;
        // At t = 1 every remaining child is completed, even if rounding leaves its local progress
        // just under 1.
        if (local < 1 && t < 1) {
            action->update(std::max(0.0F, local));
            return;
        }
        action->update(1);
        // A call-back may have stopped this sequence (and with it the current action).
        if (!target_) {
            return;
        }
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return engine::create<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            return false;
        }
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were dealt with in update(), so only those still under way are
        // stopped.
        if (!finished_[i]) {
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// Children share the start but not the pace: with durations 1 and 4 at t = 0.5, now is 2, so the
// first completes and the second gets 0.5.
void Spawn::update(float t) {
    const float now = t * getDuration();
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        const float duration = actions_[i]->getDuration();
        const float local = duration > 0 ? now / duration : 1.0F;
        if (local < 1 && t < 1) {
            actions_[i]->update(local);
            continue;
        }
        finished_[i] = true;
        actions_[i]->update(1);
        if (target_) {
            actions_[i]->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return engine::create<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // Zero rounds are refused, so there is at least one round to run.
    if (!action || times == 0) {
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action is already stopped and not started again.
    if (completed_ < times_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float now = t * static_cast<float>(times_);
    // With 3 rounds at t = 0.5, now is 1.5: one round is completed and the inner action gets 0.5
    // of the second. The t >= 1 test finishes all rounds left, which is also how an inner action
    // of zero duration runs every round in one step.
    while (completed_ < times_ && (t >= 1 || now >= static_cast<float>(completed_ + 1))) {
        inner_->update(1);
        if (!target_) {
            return;
        }
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        inner_->update(now - static_cast<float>(completed_));
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return engine::create<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Without a target the step has stopped this action, and restarting the inner one would revive
    // it.
    if (!target_ || !inner_->isDone()) {
        return;
    }
    // Carry the overshoot into the next round so the rhythm does not drift.
    const float overshoot = inner_->getElapsed() - inner_->getDuration();
    // The overshoot is read before this restart because starting resets the elapsed time. A
    // 1-second action at 1.25 begins its next round at 0.25.
    inner_->stop();
    inner_->startWithTarget(target_);
    // An inner action of zero duration takes no extra step, so it runs once per frame.
    if (overshoot > 0 && inner_->getDuration() > 0) {
        inner_->step(overshoot);
    }
}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return engine::create<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        return false;
    }
    forcedTarget_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target) {
    // This action stays bound to the node it was started on, so the manager's pause, stage and
    // removal checks follow that node, while the inner action changes the forced one.
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    // Both have the same duration, so progress passes through unscaled.
    inner_->update(t);
}

}  // namespace engine
