// The bot, headless at the fixed frame step, timed from the main scene on (start-up excluded):
// a round of 50 turns (fill, pour, verdict, next turn) and 100 rounds of a missing bot,
// reported as simulated seconds per real second, with the memory the run added.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/autoplay.h"
#include "tests/support/temp_dir.h"

namespace {

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

void playBot(benchmark::State& state, desktop::AutoplayOptions options) {
    testing_support::TempDir data;
    std::FILE* sink = std::fopen("/dev/null", "w");
    options.resourceRoot = ZUBREL_RESOURCE_ROOT;
    options.dataDirectory = data.path();
    desktop::AutoplayTotals totals;
    const double residentBefore = residentMiB();
    for (auto _ : state) {
        if (desktop::runAutoplay(options, sink, &totals) != 0) {
            state.SkipWithError("the round did not run");
            break;
        }
        state.SetIterationTime(totals.realSeconds);
    }
    std::fclose(sink);
    state.counters["turns"] = totals.turns;
    state.counters["simulated_s"] = totals.simulatedSeconds;
    state.counters["sim_per_real"] = totals.simulatedSeconds / totals.realSeconds;
    state.counters["sim_per_cpu"] = totals.simulatedSeconds / totals.cpuSeconds;
    state.counters["rss_added_MiB"] = residentMiB() - residentBefore;
}

void BM_RoundOf50Turns(benchmark::State& state) {
    desktop::AutoplayOptions options;
    options.rounds = 1000;  // the turn limit ends the run
    options.seed = 11;
    options.runTurns = 50;
    // Every pour perfect, so the run's turns are one round's.
    options.skill = 1;
    playBot(state, options);
}
BENCHMARK(BM_RoundOf50Turns)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A bot that misses now and then, so rounds end.
void BM_HundredRounds(benchmark::State& state) {
    desktop::AutoplayOptions options;
    options.rounds = 100;
    options.seed = 11;
    options.skill = 0.6;
    playBot(state, options);
}
BENCHMARK(BM_HundredRounds)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
