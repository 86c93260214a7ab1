// Counts the process's heap allocations, so benchmarks can report allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/backends/headless/headless_backend.h"

namespace bench {

// Allocations made through operator new since the program started.
long allocationCount();

// Settles a few frames (sorting, pool growth), then runs one 1/60 s frame per benchmark
// iteration and returns the heap allocations per measured frame.
inline double steadyFrameAllocations(benchmark::State& state,
                                     engine::headless::HeadlessBackend& backend) {
    for (int i = 0; i < 8; ++i) {
        backend.runFrame(1.0 / 60);
    }
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        backend.runFrame(1.0 / 60);
        allocations += allocationCount() - before;
        ++frames;
    }
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

}  // namespace bench
