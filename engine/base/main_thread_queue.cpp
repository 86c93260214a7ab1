/*
 * Collects tasks under a mutex and runs them in batches outside it, so that a task may itself call
 * post() without deadlocking.
 */
#include "engine/base/main_thread_queue.h"

#include "engine/app/process_state.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
    return ProcessState::getInstance()->mainThreadQueue();
}

void MainThreadQueue::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::discardPending() {
    // Declared outside the locked block so that the tasks are destroyed after unlocking; a
    // destructor of something they captured may then use the queue.
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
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
