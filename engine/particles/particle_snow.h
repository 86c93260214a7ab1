// The falling-snow preset: slow, continuous, spread across the width of the screen.
#pragma once

#include "engine/particles/particle_system_quad.h"

namespace engine {

// Snowflakes that drift down from the emitter's line for as long as the system runs.
class ParticleSnow : public ParticleSystemQuad {
  public:
    // Null when the count is outside 1..kMaxParticles.
    static ParticleSnow* createWithTotalParticles(int totalParticles);

    using ParticleSystemQuad::init;
    bool init(int totalParticles);
};

}  // namespace engine
