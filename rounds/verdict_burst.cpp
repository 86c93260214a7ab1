#include "rounds/verdict_burst.h"

#include "engine/particles/particle_system_quad.h"

namespace zubrel {

engine::ParticleSystemQuad* createPerfectBurst() {
    constexpr int kPieces = 48;
    engine::ParticleSystemQuad* burst =
        engine::ParticleSystemQuad::createWithTotalParticles(kPieces);
    if (!burst || !burst->setTextureFile("common/particle_rect.png")) {
        return nullptr;
    }
    // Thrown up and out in a fan over the rim, falling back under gravity while they fade.
    burst->setDuration(0.1F);
    burst->setLife(0.9F);
    burst->setLifeVar(0.25F);
    burst->setEmissionRate(kPieces / 0.1F);
    burst->setAngle(90);
    burst->setAngleVar(55);
    burst->setSpeed(640);
    burst->setSpeedVar(220);
    burst->setGravity({0, -1100});
    burst->setPosVar({40, 6});
    burst->setStartSize(30);
    burst->setStartSizeVar(10);
    burst->setEndSize(16);
    // Gold, orange and coral, the game's warm accents; opaque so they show on pale skies.
    burst->setStartColor({0.95F, 0.55F, 0.3F, 1});
    burst->setStartColorVar({0.05F, 0.3F, 0.3F, 0});
    burst->setEndColor({1, 0.5F, 0.3F, 0.4F});
    burst->setAutoRemoveOnFinish(true);
    return burst;
}

}  // namespace zubrel
