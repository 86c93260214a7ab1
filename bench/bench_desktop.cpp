// GL frames of gallery screens rendered offscreen: draw calls, and CPU time and heap
// allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/allocation_counter.h"
#include "desktop/gallery.h"
#include "engine/backends/sdl/gl_renderer.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director/director.h"
#include "tests/support/game_boot.h"

namespace {

void BM_GalleryScreenFrame(benchmark::State& state, const char* screen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing_support::TempDir data;
    testing_support::GameBoot game(data);
    if (!game.reachMainScene()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::sdl::SdlBackend::Options options;
    options.width = 720;
    options.height = 1280;
    options.hidden = true;
    engine::sdl::SdlBackend backend(options);
    if (!backend.open()) {
        state.SkipWithError("no GL ES 2 context");
        return;
    }
    for (const desktop::GalleryEntry& entry : desktop::galleryEntries()) {
        if (entry.name == screen) {
            engine::Director::getInstance()->replaceScene(entry.build());
        }
    }
    game.harness().step(0.5);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        game.harness().step(1.0 / 64);
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["draw_calls"] = backend.renderer().drawCallsLastFrame();
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
}
BENCHMARK_CAPTURE(BM_GalleryScreenFrame, cups_mid_pour, "cups")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
