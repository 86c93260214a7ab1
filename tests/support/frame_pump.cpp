/*
 * Polls a condition between frames and marks, with a file-wide flag, the span in which the
 * main-thread queue runs, so a callback can tell that it was delivered there.
 */
#include "tests/support/frame_pump.h"

#include <chrono>
#include <thread>

#include "engine/base/autorelease_pool.h"
#include "engine/base/main_thread_queue.h"

namespace testing_support {
namespace {

bool queuedWork = false;

}  // namespace

bool runFramesUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with zero seconds.
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        queuedWork = true;
        engine::MainThreadQueue::getInstance()->runPending();
        queuedWork = false;
        engine::AutoreleasePool::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool insideQueuedWork() {
    return queuedWork;
}

}  // namespace testing_support
