// Runs a program of the build as a child and watches it from outside: the lines it writes to
// standard error as they come, its CPU time and memory on the way, and how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The child's CPU time (all its threads) and resident memory at one moment.
struct ChildSample {
    double cpuSeconds = 0;
    double residentMiB = 0;
    double peakMiB = 0;
};

// How a child run went; seconds count from the start of the spawn.
struct ChildRun {
    bool exitedCleanly = false;
    double wallSeconds = 0;
    double peakMiB = 0;
    double cpuSeconds = 0;
};

class ChildProcess {
  public:
    // Called for each line of standard error with the seconds since the spawn, and about every
    // 50 ms with no line (empty text) so a caller can sample.
    using LineHandler = std::function<void(ChildProcess&, double seconds, const std::string& line)>;

    // Runs `argv` (standard output to /dev/null) to its end; `environment` entries
    // ("NAME=value") are added to this process's environment.
    static ChildRun run(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment, const LineHandler& onLine);

    // The running child's figures now (from /proc).
    ChildSample sample() const;

  private:
    explicit ChildProcess(int pid) : pid_(pid) {}
    int pid_;
};

// The median of the values (which it sorts).
double median(std::vector<double>& values);

}  // namespace bench
