#include "engine/particles/particle_snow.h"

#include "engine/director/director.h"

namespace engine {
namespace {

// Design width used when no window has been sized yet.
constexpr float kFallbackWidth = 720;

}  // namespace

ParticleSnow* ParticleSnow::createWithTotalParticles(int totalParticles) {
    return engine::create<ParticleSnow>(totalParticles);
}

bool ParticleSnow::init(int totalParticles) {
    if (!ParticleSystemQuad::init(totalParticles)) {
        return false;
    }
    const float width = Director::getInstance()->getVisibleSize().width;
    // Flakes start along a line as wide as the screen, centred on the emitter, fall at about
    // 50 units a second, spread a little sideways, speed up slightly, and fade as they age:
    // about 24 seconds to cross a 1280-unit screen.
    setDuration(kParticleDurationInfinity);
    setPosVar({(width > 0 ? width : kFallbackWidth) / 2, 0});
    setAngle(270);
    setAngleVar(8);
    setSpeed(50);
    setSpeedVar(15);
    setGravity({0, -2});
    setLife(24);
    setLifeVar(4);
    setStartSize(10);
    setStartSizeVar(5);
    setEndSize(kParticleStartSizeEqualToEndSize);
    setStartColor({1, 1, 1, 1});
    setStartColorVar({0, 0, 0, 0});
    setEndColor({1, 1, 1, 0});
    setEndColorVar({0, 0, 0, 0});
    return true;
}

}  // namespace engine
