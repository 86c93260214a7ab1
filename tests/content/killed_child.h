// Runs work in a child process and kills it at a chosen moment, as a crash or the system would.
#pragma once

#include <chrono>
#include <functional>

namespace content_testing {

// How the child ended.
enum class ChildEnd { killed, finished, failed };

// Forks, runs `work` in the child (which then exits), and sends SIGKILL after `delay` unless
// the child ended by itself first. No database connection may be open across the call.
ChildEnd runAndKill(const std::function<void()>& work, std::chrono::microseconds delay);

}  // namespace content_testing
