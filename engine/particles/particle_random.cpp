/*
 * Derives emitter seeds by mixing a process-wide counter, so the order in which seeds are
 * requested decides each one.
 */
#include "engine/particles/particle_random.h"

namespace engine {
namespace {

uint64_t& seedCounter() {
    static uint64_t counter = 0;
    return counter;
}

// splitmix64: consecutive counters give unrelated seeds.
uint64_t mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace

uint64_t nextParticleSeed() {
    // The counter is read before it advances: after a restart the first seed is mix(0) again.
    return mix(seedCounter()++);
}

void restartParticleSeeds() {
    seedCounter() = 0;
}

}  // namespace engine
