// The desktop program run whole, as a player starts it: a timed window on the offscreen GL
// driver (CPU in cores, memory, frame rate, how fast it exits when the time is up), and the
// headless start to the main menu against a bare --help start of the same binary.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using bench::ChildProcess;
using bench::ChildSample;

constexpr const char* kProgram = ZUBREL_DESKTOP_PROGRAM;
// Start-up (database, first atlases) is behind by then; the window is measured from here.
constexpr double kSettledAfter = 5;

void BM_PacedDesktopRun(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        testing_support::TempDir data;
        ChildSample settled;
        ChildSample atEnd;
        double settledAt = 0;
        double upAt = 0;
        double lowestResident = 1e9;
        double highestResident = 0;
        long frames = 0;
        const bench::ChildRun run = ChildProcess::run(
            {kProgram, "--seconds", std::to_string(seconds), "--writable-dir", data.path()},
            {"SDL_VIDEODRIVER=offscreen"},
            [&](ChildProcess& child, double at, const std::string& line) {
                if (upAt == 0 && at >= kSettledAfter) {
                    const ChildSample now = child.sample();
                    if (settledAt == 0) {
                        settled = now;
                        settledAt = at;
                    }
                    lowestResident = std::min(lowestResident, now.residentMiB);
                    highestResident = std::max(highestResident, now.residentMiB);
                }
                if (upAt == 0 &&
                    std::sscanf(line.c_str(), "SdlBackend: %*f s are up after %ld frames",
                                &frames) == 1) {
                    upAt = at;
                    atEnd = child.sample();
                }
            });
        if (!run.exitedCleanly || upAt == 0 || settledAt == 0) {
            state.SkipWithError("the desktop program did not run its time");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["cores"] = (atEnd.cpuSeconds - settled.cpuSeconds) / (upAt - settledAt);
        state.counters["fps"] = static_cast<double>(frames) / seconds;
        state.counters["peak_MiB"] = run.peakMiB;
        state.counters["rss_growth_MiB"] = highestResident - lowestResident;
        state.counters["exit_ms"] = (run.wallSeconds - upAt) * 1000;
    }
}
BENCHMARK(BM_PacedDesktopRun)->Arg(60)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Median wall time and peak memory of ten runs of the program with `arguments`, each with a
// fresh writable directory (so each is a first start).
struct StartFigures {
    double milliseconds = 0;
    double peakMiB = 0;
    bool ok = true;
};

StartFigures startOf(const std::vector<std::string>& arguments) {
    std::vector<double> walls;
    std::vector<double> peaks;
    StartFigures figures;
    for (int i = 0; i < 10; ++i) {
        testing_support::TempDir data;
        std::vector<std::string> argv{kProgram, "--writable-dir", data.path()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const bench::ChildRun run =
            ChildProcess::run(argv, {}, [](ChildProcess&, double, const std::string&) {});
        figures.ok = figures.ok && run.exitedCleanly;
        walls.push_back(run.wallSeconds * 1000);
        peaks.push_back(run.peakMiB);
    }
    figures.milliseconds = bench::median(walls);
    figures.peakMiB = bench::median(peaks);
    return figures;
}

// To the interactive main menu (half a second of game time covers the launch screen and the
// second stage) in the given language.
void BM_HeadlessStart(benchmark::State& state, const std::string& language,
                      const std::string& fontFile) {
    for (auto _ : state) {
        const StartFigures bare = startOf({"--help"});
        const StartFigures start =
            startOf({"--headless", "--seconds", "0.5", "--language", language});
        if (!bare.ok || !start.ok) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(start.milliseconds / 1000);
        state.counters["bare_ms"] = bare.milliseconds;
        state.counters["start_ms"] = start.milliseconds;
        state.counters["times_bare"] = start.milliseconds / bare.milliseconds;
        state.counters["peak_MiB"] = start.peakMiB;
        std::error_code error;
        const auto fontBytes = std::filesystem::file_size(
            std::string(ZUBREL_RESOURCE_ROOT) + "/font/" + fontFile, error);
        state.counters["font_MiB"] = error ? 0 : static_cast<double>(fontBytes) / 1048576;
    }
}
BENCHMARK_CAPTURE(BM_HeadlessStart, english, std::string("en"), std::string("DINPro-Bold_0.otf"))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessStart, japanese, std::string("ja"),
                  std::string("GenShinGothicMonospace.ttf"))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
