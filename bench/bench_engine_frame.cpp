// One frame of a synthetic scene: 1,000 nodes, 200 running actions, 100 timers.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

void BM_SteadyFrame(benchmark::State& state) {
    engine::headless::HeadlessBackend backend;
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    int fired = 0;
    // Each group adds one parent, nine children, two running actions and one timer, which over 100
    // groups gives 1,000 nodes, 200 actions and 100 timers.
    for (int group = 0; group < 100; ++group) {
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent, group % 7);
        for (int i = 0; i < 9; ++i) {
            engine::Node* child = engine::Node::create();
            child->setPosition(static_cast<float>(i * 10), static_cast<float>(group));
            parent->addChild(child, i % 3);
            if (i < 2) {
                // Repeating forever keeps the action count steady however many frames are run.
                // Each cycle is half a second of moving, then half a second of turning.
                child->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::MoveBy::create(0.5F, {10, 0}), engine::RotateBy::create(0.5F, 30)})));
            }
        }
        // All the timers can share the key "tick" because each is scheduled on its own parent.
        parent->schedule([&fired](float) { ++fired; }, "tick", 0.05F);
    }
    // The measured loop runs inside this call, so the scene must be complete before it.
    const double allocationsPerFrame = bench::steadyFrameAllocations(state, backend);
    // The 1,000 added nodes and the scene itself. Change it along with the loops above, as it is
    // not counted from the tree.
    state.counters["nodes"] = 1001;
    state.counters["actions"] =
        static_cast<double>(director->getActionManager().runningActionCount());
    state.counters["timers"] = static_cast<double>(director->getScheduler().timerCount());
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
