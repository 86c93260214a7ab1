// A headless round of 50 turns (fill, pour, verdict, next turn) at the fixed frame step,
// reported as simulated seconds per real second (goal: at least 1,000).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "desktop/autoplay.h"
#include "tests/support/temp_dir.h"

namespace {

void BM_RoundOf50Turns(benchmark::State& state) {
    testing_support::TempDir data;
    std::FILE* sink = std::fopen("/dev/null", "w");
    desktop::AutoplayOptions options;
    options.rounds = 1000;  // the turn limit ends the run
    options.seed = 11;
    options.runTurns = 50;
    // Every pour perfect, so the run's turns are one round's.
    options.skill = 1;
    options.resourceRoot = ZUBREL_RESOURCE_ROOT;
    options.dataDirectory = data.path();
    desktop::AutoplayTotals totals;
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
}
BENCHMARK(BM_RoundOf50Turns)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
