// Work posted from any thread to run on the main thread during the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A thread-safe queue drained by the director once per frame, on the main thread.
class MainThreadQueue {
  public:
    // The process-wide queue.
    static MainThreadQueue* getInstance();

    // Queues a task; callable from any thread.
    void post(std::function<void()> task);
    // Runs every task queued before the call, in posting order. Tasks posted while
    // running wait for the next call. Main thread only.
    void runPending();
    // Drops every waiting task unrun (the process reset). Main thread only.
    void discardPending();
    // Number of tasks waiting.
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
