// A node that emits square, optionally textured, coloured particles and draws them as quads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

// A particle system in gravity mode (speed and angle launch, then constant acceleration).
// Particles live in the node's space, so they follow the node. Steps with the frame while on
// stage; drawn in one batch.
class ParticleSystemQuad : public Node {
  public:
    // How particles move after launch; gravity is the only mode.
    enum class Mode { Gravity };

    // Room for `totalParticles` alive at once (1 to kMaxParticles); null otherwise.
    static ParticleSystemQuad* createWithTotalParticles(int totalParticles);
    // Largest pool one system may have: its quads must stay addressable by 16-bit indices.
    static constexpr int kMaxParticles = 65536 / 4;

    using Node::init;
    bool init(int totalParticles);

    void setDuration(float seconds) { emitter_.config().duration = seconds; }
    float getDuration() const { return emitter_.config().duration; }
    // Also sets the emission rate to total / life until a rate is set explicitly.
    void setLife(float seconds);
    float getLife() const { return emitter_.config().life; }
    void setLifeVar(float seconds) { emitter_.config().lifeVar = seconds; }
    void setAngle(float degrees) { emitter_.config().angle = degrees; }
    void setAngleVar(float degrees) { emitter_.config().angleVar = degrees; }
    void setSpeed(float speed) { emitter_.config().speed = speed; }
    void setSpeedVar(float speed) { emitter_.config().speedVar = speed; }
    void setGravity(Vec2 gravity) { emitter_.config().gravity = gravity; }
    void setStartSize(float size) { emitter_.config().startSize = size; }
    void setStartSizeVar(float size) { emitter_.config().startSizeVar = size; }
    void setEndSize(float size) { emitter_.config().endSize = size; }
    void setEndSizeVar(float size) { emitter_.config().endSizeVar = size; }
    void setStartColor(Color4F color) { emitter_.config().startColor = color; }
    void setStartColorVar(Color4F color) { emitter_.config().startColorVar = color; }
    void setEndColor(Color4F color) { emitter_.config().endColor = color; }
    void setEndColorVar(Color4F color) { emitter_.config().endColorVar = color; }
    void setSourcePosition(Vec2 position) { emitter_.config().sourcePosition = position; }
    void setPosVar(Vec2 variance) { emitter_.config().posVar = variance; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return emitter_.config().emissionRate; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }
    // Every parameter at once.
    const ParticleConfig& getConfig() const { return emitter_.config(); }

    // The particle picture, stretched over each quad; without one, plain colour squares.
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    // Glow blending instead of the texture's normal alpha blending.
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    // Clears every particle and emits again from the start of the duration.
    void resetSystem() { emitter_.reset(); }
    // Stops emitting; particles alive finish their lives.
    void stopSystem() { emitter_.stop(); }
    bool isActive() const { return emitter_.isActive(); }
    std::size_t getParticleCount() const { return emitter_.count(); }
    int getTotalParticles() const { return static_cast<int>(emitter_.capacity()); }
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Restarts the system's own random sequence, for repeatable runs.
    void setRandomSeed(uint64_t seed) { emitter_.setSeed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    ParticleEmitter emitter_{0};
    Mode mode_ = Mode::Gravity;
    bool emissionRateSet_ = false;
    bool autoRemoveOnFinish_ = false;
    bool additive_ = false;
    RefPtr<Texture> texture_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
