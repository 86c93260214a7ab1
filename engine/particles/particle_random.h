// The particle systems' own random numbers, so that emitters never disturb the game's generator.
#pragma once

#include <cstdint>

namespace engine {

// A small seeded generator (xorshift64*): deterministic for a given seed.
class ParticleRandom {
  public:
    explicit ParticleRandom(uint64_t seed = 0x9E3779B97F4A7C15ULL) { reseed(seed); }

    // Restarts the sequence; a zero seed is moved off the generator's one fixed point.
    void reseed(uint64_t seed) { state_ = seed != 0 ? seed : 0x9E3779B97F4A7C15ULL; }

    // Uniform in [-1, 1).
    float minusOneToOne() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t value = state_ * 0x2545F4914F6CDD1DULL;
        // The top 24 bits give an exact float in [0, 1).
        const float unit = static_cast<float>(value >> 40) / 16777216.0F;
        return unit * 2 - 1;
    }

  private:
    uint64_t state_ = 0;
};

// A fresh seed for every emitter made, so that emitters side by side never move as one. The
// sequence is the same in every run; restartParticleSeeds() starts it over (repeatable
// pictures and tests).
uint64_t nextParticleSeed();
void restartParticleSeeds();

}  // namespace engine
