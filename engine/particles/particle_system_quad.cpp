/*
 * Draws the particles of an emitter as textured squares, two triangles each. init() sizes the pool
 * and builds the index list once; update() advances the simulation, and draw() rebuilds the
 * vertices from the live particles, already transformed and tinted.
 */
#include "engine/particles/particle_system_quad.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

uint8_t toByte(float unit) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    return static_cast<uint8_t>(std::clamp(unit, 0.0F, 1.0F) * 255 + 0.5F);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    return engine::create<ParticleSystemQuad>(totalParticles);
}

bool ParticleSystemQuad::init(int totalParticles) {
    if (totalParticles < 1 || totalParticles > kMaxParticles) {
        log("ParticleSystemQuad: %d particles is outside 1..%d", totalParticles, kMaxParticles);
        return false;
    }
    const auto capacity = static_cast<std::size_t>(totalParticles);
    // Replaces the whole emitter, so settings made before init() are lost.
    emitter_ = ParticleEmitter(capacity);
    emitter_.config().emissionRate = static_cast<float>(totalParticles) / emitter_.config().life;
    vertices_.reserve(capacity * 4);
    indices_.reserve(capacity * 6);
    for (std::size_t i = 0; i < capacity; ++i) {
        // Indices have 16 bits, so the last corner, capacity * 4 - 1, must not pass 65535:
        // kMaxParticles can be 16384 at most. Particle 1 gets the indices 4, 5, 6, 6, 7, 4.
        const auto base = static_cast<uint16_t>(i * 4);
        for (const uint16_t corner : {0, 1, 2, 2, 3, 0}) {
            indices_.push_back(static_cast<uint16_t>(base + corner));
        }
    }
    return true;
}

void ParticleSystemQuad::setLife(float seconds) {
    emitter_.config().life = seconds;
    // Until a rate is set explicitly, it follows the life so that births balance deaths at a full
    // pool: 1200 particles living 24 seconds need 50 a second.
    if (!emissionRateSet_) {
        emitter_.config().emissionRate =
            seconds > 0 ? static_cast<float>(emitter_.capacity()) / seconds : 0;
    }
}

void ParticleSystemQuad::setEmissionRate(float perSecond) {
    emitter_.config().emissionRate = perSecond;
    emissionRateSet_ = true;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt) {
    emitter_.update(dt);
    // An emitter that has stopped may still have live particles, so the node waits for the last
    // one to die.
    if (autoRemoveOnFinish_ && !emitter_.isActive() && emitter_.count() == 0 && getParent()) {
        // Kept alive until the frame ends: this call is still running inside the node.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform) {
    if (emitter_.count() == 0) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255;
    const float red = static_cast<float>(tint.r) / 255;
    const float green = static_cast<float>(tint.g) / 255;
    const float blue = static_cast<float>(tint.b) / 255;
    const bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    vertices_.clear();
    for (const Particle& p : emitter_.particles()) {
        const float alpha = p.color.a * opacity;
        // Premultiplied textures need the colour scaled by alpha as well: white at alpha 0.5
        // becomes 128 in all four channels.
        const float scale = premultiplied ? alpha : 1;
        const Color4B color{toByte(p.color.r * red * scale), toByte(p.color.g * green * scale),
                            toByte(p.color.b * blue * scale), toByte(alpha)};
        const float half = p.size / 2;
        const Vec2 c = p.position;
        // Corners run from low x, low y round to low x, high y, the order the indices expect. The
        // texture's v runs against y, so the low edge takes v = 1.
        vertices_.push_back({transform.apply({c.x - half, c.y - half}), {0, 1}, color});
        vertices_.push_back({transform.apply({c.x + half, c.y - half}), {1, 1}, color});
        vertices_.push_back({transform.apply({c.x + half, c.y + half}), {1, 0}, color});
        vertices_.push_back({transform.apply({c.x - half, c.y + half}), {0, 0}, color});
    }
    BlendMode blend = premultiplied ? BlendMode::Premultiplied : BlendMode::Alpha;
    // Replaces only the blend mode; the vertex colours keep the scaling chosen for the texture.
    if (additive_) {
        blend = BlendMode::Additive;
    }
    // The index list covers the full capacity, so only the six indices of each live particle are
    // passed on.
    renderer.drawTriangles(texture_.get(), vertices_,
                           std::span(indices_).first(emitter_.count() * 6), blend);
}

}  // namespace engine
