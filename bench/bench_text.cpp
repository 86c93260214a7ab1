// Label layout of a long string, and a 1,200-particle snow system stepped and drawn.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/backends/headless/recording_renderer.h"
#include "engine/particles/particle_snow.h"
#include "engine/text/label.h"

namespace {

// The tally is shared by the whole process, so an allocation made by another thread during a
// measured call is counted as well. Relaxed order is enough because no other data is published
// through it.
std::atomic<long> allocations{0};

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace

// Counts every heap allocation of the process so steady work can be checked for none.
void* operator new(std::size_t size) {
    // Counted before malloc runs, so a request that then fails is counted too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of zero with null, which would look like exhausted memory here,
    // while operator new has to return a usable pointer; one byte is asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both replaced forms of delete have to
// hand it back to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// About 2,800 characters of wrapped prose, with a second variant to force a new layout.
std::string longText(char variant) {
    // The sentence has 71 characters with its trailing space, so 40 copies make 2,840.
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "Pour the drink up to the line without spilling a drop, then tap again. ";
    }
    // Overwrites the final space, so all variants have the same length and differ in the last
    // character alone.
    text.back() = variant;
    return text;
}

void BM_LabelLayoutLongString(benchmark::State& state) {
    engine::Label* label = engine::Label::createWithTTF(longText('a'), kFont, 30, {600, 0});
    if (!label) {
        state.SkipWithError("font missing (fonts-dejavu-core)");
        return;
    }
    // Built ahead of the loop so that making these strings adds nothing to the time or the count.
    const std::string texts[2] = {longText('b'), longText('c')};
    // Grow the buffers once before measuring.
    label->setString(texts[0]);
    // Leaves the label on texts[1]; the loop starts with texts[0] and alternates, so each pass
    // sets a text that differs from the one before.
    label->setString(texts[1]);
    long allocationsInLayouts = 0;
    long layouts = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        label->setString(texts[layouts % 2]);
        allocationsInLayouts += allocationCount() - before;
        ++layouts;
    }
    state.counters["chars"] = static_cast<double>(label->getStringLength());
    state.counters["lines"] = static_cast<double>(label->getLineCount());
    state.counters["allocs_per_layout"] =
        layouts > 0 ? static_cast<double>(allocationsInLayouts) / static_cast<double>(layouts) : 0;
}
BENCHMARK(BM_LabelLayoutLongString)->Unit(benchmark::kMicrosecond);

// A snow system at its steady 1,200 particles.
engine::ParticleSnow* steadySnow() {
    engine::ParticleSnow* snow = engine::ParticleSnow::createWithTotalParticles(1200);
    snow->setLife(20);
    snow->setLifeVar(0);
    // 64 * 30 steps of 1/64 s simulate 30 s, longer than the 20 s life, so the first particles
    // have expired and the system is past its start-up. 1/64 is exact in binary, so the steps
    // carry no rounding.
    for (int i = 0; i < 64 * 30; ++i) {
        snow->update(1.0F / 64);
    }
    return snow;
}

void BM_ParticleUpdate1200(benchmark::State& state) {
    engine::ParticleSnow* snow = steadySnow();
    long allocationsInUpdates = 0;
    long updates = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        snow->update(1.0F / 64);
        allocationsInUpdates += allocationCount() - before;
        ++updates;
    }
    state.counters["particles"] = static_cast<double>(snow->getParticleCount());
    state.counters["allocs_per_update"] =
        updates > 0 ? static_cast<double>(allocationsInUpdates) / static_cast<double>(updates) : 0;
}
BENCHMARK(BM_ParticleUpdate1200)->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw1200(benchmark::State& state) {
    engine::ParticleSnow* snow = steadySnow();
    engine::headless::RecordingRenderer renderer;
    // One whole frame is drawn before the loop, so allocations that only a first draw makes stay
    // out of allocs_per_draw.
    renderer.beginFrame({720, 1280});
    snow->draw(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    long allocationsInDraws = 0;
    long draws = 0;
    for (auto _ : state) {
        renderer.beginFrame({720, 1280});
        // The count brackets draw alone, while the measured time also includes beginFrame and
        // endFrame.
        const long before = allocationCount();
        snow->draw(renderer, engine::AffineTransform::identity());
        allocationsInDraws += allocationCount() - before;
        renderer.endFrame();
        ++draws;
    }
    state.counters["allocs_per_draw"] =
        draws > 0 ? static_cast<double>(allocationsInDraws) / static_cast<double>(draws) : 0;
}
BENCHMARK(BM_ParticleDraw1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
