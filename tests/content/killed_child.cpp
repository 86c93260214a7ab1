/*
 * The parent sleeps, sends the signal and reaps the child, whose wait status then tells which came
 * first, the kill or its own exit.
 */
#include "tests/content/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace content_testing {

ChildEnd runAndKill(const std::function<void()>& work, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child < 0) {
        return ChildEnd::failed;
    }
    if (child == 0) {
        work();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    // A child that has already exited remains a zombie until waitpid, so its pid still belongs to
    // it here.
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return ChildEnd::failed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return ChildEnd::killed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::finished : ChildEnd::failed;
}

}  // namespace content_testing
