#include "engine/base/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
    {
        const std::lock_guard lock(mutex_);
        if (tasks_.empty()) {
            return;
        }
        running_.swap(tasks_);
    }
    for (auto& task : running_) {
        task();
    }
    running_.clear();
}

std::size_t MainThreadQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
