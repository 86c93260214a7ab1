/*
 * Keeps the running actions in one list, in start order, and steps them each frame. Removal has
 * two stages: kill() stops an action and marks its entry dead, and sweep() later takes dead
 * entries out and releases them. While update() walks the list, sweeping is put off to its end, so
 * callbacks may add or remove actions without shifting the indices in use.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/actions/composite_actions.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::ActionManager() {
    entries_.reserve(256);
    graveyard_.reserve(64);
}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        return;
    }
    // Either way the first step comes in the next update. Added during frame 5, an entry is
    // stamped 5 but lies beyond that pass's count; added between frames 5 and 6, it is stamped 6
    // and runs in 6.
    entries_.push_back(Entry{action, target, updating_ ? frame_ : frame_ + 1, false});
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& entry) {
    if (entry.dead) {
        return;
    }
    // Marked before stop() runs, so a removal triggered from inside it finds the entry dead and
    // returns.
    entry.dead = true;
    needsSweep_ = true;
    entry.action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& entry : entries_) {
        if (entry.target.get() == target) {
            kill(entry);
        }
    }
    if (!updating_) {
        sweep();
    }
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_) {
        if (entry.action.get() == action) {
            kill(entry);
        }
    }
    if (!updating_) {
        sweep();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& entry : entries_) {
        // Skipping dead entries matters during an update, when they are still listed: a second
        // call with the same tag reaches the next match.
        if (!entry.dead && entry.target.get() == target && entry.action->getTag() == tag) {
            kill(entry);
            break;
        }
    }
    if (!updating_) {
        sweep();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries_) {
        if (!entry.dead && entry.target.get() == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return !e.dead && e.target.get() == target; }));
}

std::size_t ActionManager::runningActionCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

std::size_t ActionManager::endingActionCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
            // Paused targets count here, unlike in hasWork().
            return !e.dead && e.target->isRunning() &&
                   dynamic_cast<const RepeatForever*>(e.action.get()) == nullptr;
        }));
}

bool ActionManager::hasWork() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        // A dead entry is work because update() still has to sweep it.
        return e.dead || (e.target->isRunning() && !e.target->isPaused());
    });
}

void ActionManager::update(float dt) {
    ++frame_;
    updating_ = true;
    // Actions started by this frame's callbacks are appended beyond `count`.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access: a callback may append entries and move the vector.
        if (entries_[i].dead || entries_[i].startedInFrame > frame_) {
            continue;
        }
        Node* target = entries_[i].target.get();
        if (!target->isRunning() || target->isPaused()) {
            continue;
        }
        // The raw pointer outlives a removal made in its own step, since the entry keeps its
        // reference until the sweep.
        Action* action = entries_[i].action.get();
        action->step(dt);
        // The step may have killed this entry already, so the flag is read again.
        if (!entries_[i].dead && action->isDone()) {
            kill(entries_[i]);
        }
    }
    // Cleared first, so removals made by destructors during the sweep are swept at once.
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (!needsSweep_) {
        return;
    }
    // Reset before any release, so a kill from a destructor can request another sweep.
    needsSweep_ = false;
    // Releasing a target can destroy it and its destructor may stop more actions, so the
    // list is made consistent before anything is released.
    for (auto& entry : entries_) {
        if (entry.dead) {
            graveyard_.push_back(std::move(entry));
        }
    }
    // Moving an entry out leaves its dead flag set, which is how it is found here.
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    // Swap out before releasing so a re-entrant sweep starts a graveyard of its own; the
    // buffer comes back afterwards to keep steady frames free of allocations.
    std::vector<Entry> released;
    released.swap(graveyard_);
    released.clear();
    if (graveyard_.empty()) {
        graveyard_.swap(released);
    }
}

}  // namespace engine
