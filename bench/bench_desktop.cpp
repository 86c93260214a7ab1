// GL frames rendered offscreen: draw calls, texture switches, and CPU time and heap allocations
// per steady frame, for the main menu, a round mid-pour and the round-bottomed glass pouring.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/allocation_counter.h"
#include "desktop/gallery.h"
#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "rounds/main_layer.h"
#include "tests/support/game_boot.h"

namespace {

using testing_support::Harness;

// Brings the game to the screen to measure; false when it could not.
using Setup = std::function<bool(Harness&)>;

bool galleryScreen(Harness& harness, const char* name) {
    for (const desktop::GalleryEntry& entry : desktop::galleryEntries()) {
        if (entry.name == name) {
            engine::Director::getInstance()->replaceScene(entry.build());
            desktop::settleEntry(entry, [&harness] { harness.step(desktop::kGalleryFrame); });
            return true;
        }
    }
    return false;
}

// A normal round whose first pour is on its way from the left glass to the right one.
bool roundMidPour(Harness& harness) {
    engine::Scene* scene = zubrel::MainLayer::createScene();
    engine::Director::getInstance()->replaceScene(scene);
    harness.step();
    auto* round = dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front());
    if (!round || !round->getWelcomeLayer()) {
        return false;
    }
    round->getWelcomeLayer()->removeFromParent();
    round->setGameType(zubrel::NormalMode);
    round->restart();
    for (int frame = 0; frame < 600 && !round->isWaitingForTouch(); ++frame) {
        harness.step();
    }
    harness.hold({180, 400}, 0.6);
    harness.step(0.25);
    return true;
}

// Measures frames of the screen `setup` reaches; `frameSeconds` is the time each frame moves
// on (tiny for a moment that must not pass, such as a pour).
void BM_ScreenFrame(benchmark::State& state, const Setup& setup, double frameSeconds) {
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
    if (!setup(game.harness())) {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    game.harness().step(frameSeconds, frameSeconds);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        game.harness().step(frameSeconds, frameSeconds);
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["draw_calls"] = backend.renderer().drawCallsLastFrame();
    state.counters["texture_switches"] = backend.renderer().textureSwitchesLastFrame();
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
}

constexpr double kFrame = 1.0 / 64;
constexpr double kFrozen = 1e-6;

BENCHMARK_CAPTURE(BM_ScreenFrame, main_menu,
                  Setup([](Harness& h) { return galleryScreen(h, "menu"); }), kFrame)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, round_mid_pour, Setup(roundMidPour), kFrozen)
    ->Unit(benchmark::kMicrosecond);
// The round-bottomed glass clips its drink by its most complex outline.
BENCHMARK_CAPTURE(BM_ScreenFrame, bowl_pouring,
                  Setup([](Harness& h) { return galleryScreen(h, "cup_round_pouring"); }), kFrozen)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
