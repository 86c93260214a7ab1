/*
 * Builds a short downward particle burst and registers its factory under kFireworksPreset, so that
 * a layout text can ask for it by name.
 */
#include "screens/shop_fireworks.h"

#include "engine/particles/particle_presets.h"
#include "engine/particles/particle_system_quad.h"

namespace zubrel {

namespace {

// Six big fast squares thrown down from above.
engine::ParticleSystemQuad* createFireworks() {
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::createWithTotalParticles(6);
    if (burst) {
        burst->setDuration(3);
        burst->setLife(2);
        // Directions spread 30 either way around straight down, so from 240 to 300.
        burst->setAngle(270);
        burst->setAngleVar(30);
        burst->setStartSize(50);
        burst->setSpeed(1000);
        burst->setSpeedVar(300);
    }
    return burst;
}

}  // namespace

void registerFireworksPreset() {
    engine::registerParticlePreset(kFireworksPreset, &createFireworks);
}

}  // namespace zubrel
