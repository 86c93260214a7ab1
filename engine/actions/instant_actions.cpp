/*
 * Actions whose whole effect happens in execute(): run a stored function, show or hide the target,
 * or detach it from its parent. The ones that act on the node do nothing when there is no target.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return engine::create<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function throws std::bad_function_call, so an empty one is skipped.
    if (function_) {
        function_();
    }
}

Show* Show::create() {
    return engine::create<Show>();
}

void Show::execute() {
    if (target_) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return engine::create<Hide>();
}

void Hide::execute() {
    if (target_) {
        target_->setVisible(false);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return engine::create<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::execute() {
    if (target_) {
        target_->removeFromParent(cleanup_);
    }
}

}  // namespace engine
