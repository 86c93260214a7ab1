// The simulation behind particle systems: emission, gravity motion, colour and size over life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/particles/particle_random.h"

namespace engine {

// Duration of an emitter that never stops by itself.
inline constexpr float kParticleDurationInfinity = -1;
// End size meaning "keep the start size".
inline constexpr float kParticleStartSizeEqualToEndSize = -1;

// Emitter parameters. Every "Var" is the largest random deviation either way.
struct ParticleConfig {
    // Seconds of emission; kParticleDurationInfinity emits until stopped.
    float duration = kParticleDurationInfinity;
    // Seconds each particle lives.
    float life = 1;
    float lifeVar = 0;
    // Direction of launch in degrees: 0 right, 90 up.
    float angle = 0;
    float angleVar = 0;
    // Launch speed in design units per second.
    float speed = 0;
    float speedVar = 0;
    // Acceleration applied to every particle, design units per second squared.
    Vec2 gravity;
    // Side of the square particle, at birth and at death.
    float startSize = 0;
    float startSizeVar = 0;
    float endSize = kParticleStartSizeEqualToEndSize;
    float endSizeVar = 0;
    // Colours at birth and at death, each channel clamped to 0..1.
    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1};
    Color4F endColorVar{0, 0, 0, 0};
    // Where particles are born, relative to the emitter, and how far from it.
    Vec2 sourcePosition;
    Vec2 posVar;
    // Particles born per second.
    float emissionRate = 0;
};

// One live particle, in the emitter's space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float timeToLive = 0;
};

// A fixed-capacity pool of particles stepped by frame time. Updating allocates nothing.
class ParticleEmitter {
  public:
    explicit ParticleEmitter(std::size_t capacity);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    std::size_t capacity() const { return capacity_; }

    // Emits what the elapsed time calls for, then moves and ages every particle.
    void update(float dt);
    // Removes every particle and starts emitting again from time zero.
    void reset();
    // Stops emitting; live particles finish their lives.
    void stop();
    // True while emitting.
    bool isActive() const { return active_; }

    std::size_t count() const { return count_; }
    std::span<const Particle> particles() const { return {particles_.data(), count_}; }
    // Restarts the random sequence, for repeatable runs.
    void setSeed(uint64_t seed) { random_.reseed(seed); }

  private:
    void emit();

    ParticleConfig config_;
    std::size_t capacity_;
    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    ParticleRandom random_;
};

}  // namespace engine
