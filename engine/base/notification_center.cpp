/*
 * Delivers named notifications to registered callbacks, synchronously and in the order of
 * registration. Removal only marks an observer, and sweep() erases the marked ones once no post is
 * running.
 */
#include "engine/base/notification_center.h"

#include "engine/app/process_state.h"

#include <algorithm>
#include <memory>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    return ProcessState::getInstance()->notifications();
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void(Ref*)> callback) {
    // Duplicates are kept: the same owner and name added twice is called twice for each post.
    observers_.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& observer : observers_) {
        if (observer->owner == owner && observer->name == name) {
            observer->removed = true;
        }
    }
    sweep();
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (auto& observer : observers_) {
        if (observer->owner == owner) {
            observer->removed = true;
        }
    }
    sweep();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A snapshot: observers added by a callback wait for the next post.
    const std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    // A counter rather than a flag, because a callback may post again and the inner post must not
    // end the outer one.
    ++posting_;
    for (const auto& observer : snapshot) {
        // The snapshot shares its observers with the list, so one removed by an earlier callback
        // is skipped here, and one that removes itself stays alive until its callback returns.
        if (!observer->removed && observer->name == name) {
            observer->callback(object);
        }
    }
    --posting_;
    sweep();
}

std::size_t NotificationCenter::observerCount() const {
    // Marked observers may still be in the list during a post, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                  [](const auto& o) { return !o->removed; }));
}

void NotificationCenter::sweep() {
    if (posting_ == 0) {
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
    }
}

}  // namespace engine
