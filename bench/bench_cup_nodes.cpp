// Building each glass as a node (pieces, clips, the outline rendered into its texture) and one
// pour tick between two built glasses, in the booted game's headless renderer.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "cups/cup_circle.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "cups/cup_triangle_goblet.h"
#include "engine/base/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "tests/support/game_boot.h"
#include "tests/support/temp_dir.h"

namespace {

zubrel::Drink* drink() {
    return zubrel::Drink::getDrinkOrDefault(zubrel::GameState::getInstance()->getTheDrink());
}

template <typename Build>
void buildEach(benchmark::State& state, Build build) {
    for (auto _ : state) {
        Cup* cup = build();
        benchmark::DoNotOptimize(cup);
        engine::AutoreleasePool::getInstance()->drain();
    }
}

void BM_BuildRectangle(benchmark::State& state) {
    buildEach(state, [] { return CupRectangle::create(180, 300, drink(), true, false, true, 1); });
}
void BM_BuildTrapezoid(benchmark::State& state) {
    buildEach(state, [] { return CupTrapezoid::create(180, 300, drink(), true, false, true, 2); });
}
void BM_BuildCircle(benchmark::State& state) {
    buildEach(state, [] { return CupCircle::create(240, 200, 100, drink(), true, false, true); });
}
void BM_BuildGoblet(benchmark::State& state) {
    buildEach(state,
              [] { return CupTriangleGoblet::create(200, 300, 60, drink(), true, false, true); });
}
BENCHMARK(BM_BuildRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTrapezoid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildGoblet)->Unit(benchmark::kMicrosecond);

// The round glass built and drawn once: its rim (3,141 bordered quads) is built on the first draw,
// once per radius and copied after. Over more radii than are kept each rim is built anew; at one
// radius only the copy is left. The difference is the rim's build.
void BM_DrawRoundGlass(benchmark::State& state, bool newRadius) {
    engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();
    int width = 100;
    for (auto _ : state) {
        width = width >= 398 ? 100 : width + 2;
        Cup* cup = CupCircle::create(newRadius ? width : 240, 200, 100, drink(), true, false, true);
        renderer.beginFrame(engine::Director::getInstance()->getFrameSize());
        cup->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        engine::AutoreleasePool::getInstance()->drain();
    }
}
BENCHMARK_CAPTURE(BM_DrawRoundGlass, rim_built, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoundGlass, rim_copied, false)->Unit(benchmark::kMicrosecond);

// The drain of the source and the fill of the target for one 0.03 s tick, as the pour
// controller runs them.
void BM_NodePourTick(benchmark::State& state) {
    engine::RefPtr<Cup> source = CupRectangle::create(210, 370, drink(), false, false, true, 0);
    engine::RefPtr<Cup> target = CupTrapezoid::create(180, 300, drink(), true, false, true, 2);
    const float threshold = source->computeThresholdAngle();
    float angle = threshold;
    float time = 0;
    for (auto _ : state) {
        angle = angle >= 1.65F ? threshold : angle + 0.01F;
        time += 0.03F;
        const float poured = source->drainBySwap(angle);
        target->fillBySwap(poured, time);
    }
}
BENCHMARK(BM_NodePourTick)->Unit(benchmark::kMicrosecond);

}  // namespace

// One booted game for the whole run (start-up is not what is measured), ended before the
// process's own singletons go, as the game's exit does.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    int code = 0;
    {
        testing_support::TempDir data;
        testing_support::GameBoot boot(data, "en", testing_support::GameBoot::Menu::Left);
        if (boot.reachMainScene()) {
            benchmark::RunSpecifiedBenchmarks();
        } else {
            std::fprintf(stderr, "bench_cup_nodes: the game did not start\n");
            code = 1;
        }
    }
    benchmark::Shutdown();
    return code;
}
