/*
 * Steps a fixed pool of particles in which the first count_ entries are the live ones. update()
 * first emits what the elapsed time calls for, then checks the duration, then ages and moves each
 * live particle, including those just born. emit() draws the start values and turns the end values
 * into rates per second, so that a step needs only additions and multiplications.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

Color4F clamped(Color4F c) {
    return {std::clamp(c.r, 0.0F, 1.0F), std::clamp(c.g, 0.0F, 1.0F), std::clamp(c.b, 0.0F, 1.0F),
            std::clamp(c.a, 0.0F, 1.0F)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(std::size_t capacity)
    : capacity_(capacity), particles_(capacity), random_(nextParticleSeed()) {}

void ParticleEmitter::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        const float interval = 1.0F / config_.emissionRate;
        if (count_ < capacity_) {
            // Time is not saved up while the pool is full, so a freed slot does not set off a
            // burst.
            emitCounter_ += dt;
        }
        // At 50 particles a second the interval is 0.02 s: a step of 0.05 s emits two and carries
        // about 0.01 s over to the next update.
        while (count_ < capacity_ && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
    }
    if (active_) {
        elapsed_ += dt;
        if (config_.duration != kParticleDurationInfinity && elapsed_ > config_.duration) {
            stop();
        }
    }
    std::size_t i = 0;
    while (i < count_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap; order among particles carries no meaning.
            p = particles_[--count_];
            continue;
        }
        p.velocity = p.velocity + config_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0F, p.size + p.deltaSize * dt);
        ++i;
    }
}

// The caller must make sure that count_ is below capacity_. The slot may hold a dead particle, so
// every field has to be set here.
void ParticleEmitter::emit() {
    const ParticleConfig& c = config_;
    Particle& p = particles_[count_++];
    // Draws one random number per call, even for a zero variance; reordering the calls changes the
    // picture a given seed produces.
    const auto vary = [this](float base, float var) {
        return base + var * random_.minusOneToOne();
    };
    const auto varyColor = [&vary](Color4F base, Color4F var) {
        return clamped(
            {vary(base.r, var.r), vary(base.g, var.g), vary(base.b, var.b), vary(base.a, var.a)});
    };
    p.timeToLive = std::max(0.0F, vary(c.life, c.lifeVar));
    // A lifeless particle dies in this update; the rates below only need to stay finite.
    const float life = std::max(p.timeToLive, std::numeric_limits<float>::epsilon());
    p.position = {vary(c.sourcePosition.x, c.posVar.x), vary(c.sourcePosition.y, c.posVar.y)};
    const Color4F start = varyColor(c.startColor, c.startColorVar);
    const Color4F end = varyColor(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0F, vary(c.startSize, c.startSizeVar));
    // A size going from 10 to 0 over 5 seconds gives -2 per second.
    p.deltaSize = c.endSize == kParticleStartSizeEqualToEndSize
                      ? 0
                      : (std::max(0.0F, vary(c.endSize, c.endSizeVar)) - p.size) / life;
    const float radians = vary(c.angle, c.angleVar) * std::numbers::pi_v<float> / 180;
    const float speed = vary(c.speed, c.speedVar);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
}

// Keeps the configuration and the position in the random sequence; only setSeed() makes a run
// repeat.
void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

void ParticleEmitter::stop() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

}  // namespace engine
