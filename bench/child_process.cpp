/*
 * Spawns a program with its standard error on a pipe and turns what arrives there into calls of
 * the caller's line handler. The loop in run waits at most 50 ms at a time, so the handler also
 * gets regular turns in which it can call sample, which reads /proc while the child is not yet
 * reaped. End of file on the pipe ends the loop; wait4 then collects the exit status and the final
 * resource figures.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// The steady clock is unaffected by changes to the system time, so durations cannot jump.
double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double timevalSeconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

ChildSample ChildProcess::sample() const {
    ChildSample figures;
    // If the file cannot be read, the text is empty, no parenthesis is found and the CPU time
    // stays 0.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) start with the state, field 3.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos) {
        // Skipping ") " puts the state first, as field 3. Fields 14 and 15 are user and system
        // time in clock ticks: 250 and 50 ticks at 100 a second give 3 s.
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        double ticks = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number == 14 || number == 15) {
                ticks += std::strtod(field.c_str(), nullptr);
            }
        }
        figures.cpuSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        // Both labels are 6 characters long, and the minimum keeps the pointer inside shorter
        // lines. strtod skips the blanks and stops at the unit, so "VmRSS:  2048 kB" yields 2048,
        // stored as 2 MiB.
        const double kib =
            std::strtod(line.c_str() + std::min<std::size_t>(line.size(), 6), nullptr);
        if (line.rfind("VmRSS:", 0) == 0) {
            figures.residentMiB = kib / 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            figures.peakMiB = kib / 1024;
        }
    }
    return figures;
}

ChildRun ChildProcess::run(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, const LineHandler& onLine) {
    ChildRun result;
    int errors[2];
    // Close-on-exec keeps both pipe ends out of the child's program; what it keeps is the
    // duplicate made as descriptor 2.
    if (pipe2(errors, O_CLOEXEC) != 0) {
        return result;
    }
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        envText.emplace_back(*e);
    }
    envText.insert(envText.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    // These pointers lead into envText, so it must be complete before they are taken and must
    // outlive the spawn.
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end open, read would never report end of file and the loop
    // below would not finish.
    close(errors[1]);
    if (spawned != 0) {
        close(errors[0]);
        return result;
    }
    ChildProcess child(pid);
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd waiting{errors[0], POLLIN, 0};
        const int ready = poll(&waiting, 1, 50);
        // A timeout (0) and a failed poll (-1, as after a signal) are both treated as a quiet
        // moment.
        if (ready <= 0) {
            onLine(child, since(start), "");
            continue;
        }
        const ssize_t got = read(errors[0], buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        // A read can end in mid-line: "ab\ncd" reports "ab" and keeps "cd" until the rest arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            onLine(child, since(start), pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    close(errors[0]);
    int status = 0;
    rusage usage{};
    // Reaps this one child and returns its own usage, so figures from earlier runs do not mix in.
    wait4(pid, &status, 0, &usage);
    result.wallSeconds = since(start);
    result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux gives ru_maxrss in KiB.
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
    result.cpuSeconds = timevalSeconds(usage.ru_utime) + timevalSeconds(usage.ru_stime);
    return result;
}

// {5, 1, 3} gives 3, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and no values give 0.
double median(std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
