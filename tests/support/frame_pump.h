// Runs main-thread frames (queued work, then the autorelease pool) for tests that wait for
// answers from other threads.
#pragma once

#include <functional>

namespace testing_support {

// Runs frames until `done` holds; false when `seconds` pass first.
bool runFramesUntil(const std::function<bool()>& done, double seconds = 5.0);

// True while runFramesUntil runs the main-thread queue: code that sees it runs as a frame's
// queued work on the main thread.
bool insideQueuedWork();

}  // namespace testing_support
