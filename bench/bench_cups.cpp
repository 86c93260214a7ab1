// Cup geometry per pour tick (tilt, drain, fill of the target) and per built shape.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cups/barrier.h"
#include "cups/circle_geometry.h"
#include "cups/cup_lines.h"
#include "cups/goblet_geometry.h"
#include "cups/pour_progress.h"
#include "cups/rectangle_geometry.h"
#include "cups/trapezoid_geometry.h"
#include "cups/verdict.h"

namespace {

// This is passed as the drink's area in the source. The source below is 210 x 370 = 77,700, so a
// pour starts with it about two thirds full.
constexpr float kSourceArea = 52000;
constexpr float kDuration = 1.7f;

// One 0.03 s tick of a pour from the 210 x 370 source into `target`, restarting the pour
// whenever it ends so every iteration measures a tick in progress.
template <class Target>
void pourTicks(benchmark::State& state, const Target& target) {
    const cups::RectangleGeometry source(210, 370);
    // The plan depends only on the target and two constants, so it is made once here and reused by
    // every pour; its cost stays out of the measured ticks.
    const cups::OverflowPlan plan = target.initOverflow(kSourceArea, kDuration);
    // Each pour starts from the angle computed for this drink area, so the ticks measure pouring
    // and not the tilt that leads up to it.
    const float startAngle = source.computeThresholdAngle(kSourceArea);
    cups::PourProgress pour;
    pour.start(startAngle, kDuration);
    for (auto _ : state) {
        // The order matters: the step gives the angle, the drain turns that angle into the amount
        // poured, and the fill takes that amount together with the step's elapsed time.
        const cups::PourProgress::Step step = pour.step(cups::kPourTickSeconds);
        const cups::TiltFrame tilt = source.drainBySwap(step.angle, kSourceArea);
        const cups::FillFrame frame = target.fillBySwap(tilt.poured, step.elapsed, plan);
        benchmark::DoNotOptimize(tilt);
        benchmark::DoNotOptimize(frame);
        // The verdict and the restart are timed too, but only on the tick that ends a pour. At
        // 0.03 s a tick a 1.7 s pour takes about 57 ticks, so their cost is spread thin.
        if (step.done) {
            benchmark::DoNotOptimize(cups::computeResultByHeight(
                target.computeResultLevel(tilt.poured), target.height(), target.height() - 50));
            pour.start(startAngle, kDuration);
        }
    }
}

void BM_PourTickRectangle(benchmark::State& state) {
    pourTicks(state, cups::RectangleGeometry(200, 250));
}
void BM_PourTickTrapezoid(benchmark::State& state) {
    pourTicks(state, cups::TrapezoidGeometry(150, 250));
}
void BM_PourTickCircle(benchmark::State& state) {
    pourTicks(state, cups::CircleGeometry(200, 300, 60));
}
void BM_PourTickGoblet(benchmark::State& state) {
    pourTicks(state, cups::GobletGeometry(260, 300, 80));
}

// Drawing a target's barrier and lines and building its geometry, as a new turn does.
void BM_BuildRectangleWithBarrier(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts. Seeding on
    // entry makes draws from the drand48 family repeat the same sequence each time.
    srand48(1);
    for (auto _ : state) {
        const cups::Barrier barrier = cups::drawBarrier(210);
        // The barrier has to be drawn first, because the lines are drawn with it in view; the rim
        // line then goes into the geometry.
        const cups::CupLines lines = cups::drawStraightLines(400, false, &barrier);
        benchmark::DoNotOptimize(cups::RectangleGeometry(210, lines.rimLine, barrier));
    }
}
void BM_BuildTrapezoid(benchmark::State& state) {
    srand48(1);
    for (auto _ : state) {
        const cups::CupLines lines = cups::drawStraightLines(400, false, nullptr);
        benchmark::DoNotOptimize(cups::TrapezoidGeometry(150, lines.rimLine));
    }
}
void BM_BuildCircle(benchmark::State& state) {
    srand48(1);
    for (auto _ : state) {
        const cups::CupLines lines = cups::drawBowlLines(400, 100, false);
        benchmark::DoNotOptimize(cups::CircleGeometry(200, lines.rimLine, 60));
    }
}
void BM_BuildGoblet(benchmark::State& state) {
    srand48(1);
    for (auto _ : state) {
        const cups::CupLines lines = cups::drawStraightLines(400, false, nullptr);
        benchmark::DoNotOptimize(cups::GobletGeometry(260, lines.rimLine, 80));
    }
}

}  // namespace

// No unit is set on these, so the library reports them in nanoseconds.
BENCHMARK(BM_PourTickRectangle);
BENCHMARK(BM_PourTickTrapezoid);
BENCHMARK(BM_PourTickCircle);
BENCHMARK(BM_PourTickGoblet);
BENCHMARK(BM_BuildRectangleWithBarrier);
BENCHMARK(BM_BuildTrapezoid);
BENCHMARK(BM_BuildCircle);
BENCHMARK(BM_BuildGoblet);

BENCHMARK_MAIN();
