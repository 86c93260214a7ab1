/*
 * Collects triangles in a node's own space and turns them into world-space vertices for the
 * renderer. Changes to the geometry raise a dirty flag, and draw() projects again when that flag
 * is set or when the transform, tint, opacity or alpha mode differs from the last projection.
 * Otherwise the world vertices of the previous draw are submitted again.
 */
#include "engine/render/node_mesh.h"

namespace engine {

namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Multiplies two 0..255 values as fractions, rounded to nearest: 200 by 128 gives (25600 + 127) /
// 255 = 100, and a factor of 255 returns the value unchanged.
uint8_t scale(uint8_t value, unsigned factor) {
    return static_cast<uint8_t>((value * factor + 127) / 255);
}

}  // namespace

void NodeMesh::clear() {
    local_.clear();
    indices_.clear();
    dirty_ = true;
}

void NodeMesh::reserve(std::size_t vertices, std::size_t indices) {
    local_.reserve(vertices);
    world_.reserve(vertices);
    indices_.reserve(indices);
}

uint16_t NodeMesh::add(Vec2 position, Vec2 texCoord, Color4B color) {
    local_.push_back({position, texCoord, color});
    dirty_ = true;
    return static_cast<uint16_t>(local_.size() - 1);
}

void NodeMesh::triangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    dirty_ = true;
}

void NodeMesh::quad(uint16_t bl, uint16_t br, uint16_t tl, uint16_t tr) {
    triangle(bl, br, tl);
    triangle(tl, br, tr);
}

bool NodeMesh::append(const NodeMesh& other) {
    if (!fits(other.local_.size())) {
        return false;
    }
    // Taken before the insert, since the other mesh's indices shift by the old vertex count: with
    // 4 vertices held, its index 2 becomes 6.
    const auto base = static_cast<uint16_t>(local_.size());
    local_.insert(local_.end(), other.local_.begin(), other.local_.end());
    indices_.reserve(indices_.size() + other.indices_.size());
    for (const uint16_t index : other.indices_) {
        indices_.push_back(static_cast<uint16_t>(base + index));
    }
    dirty_ = true;
    return true;
}

void NodeMesh::project(const AffineTransform& transform, Color3B tint, uint8_t opacity,
                       bool premultiplied) {
    world_.resize(local_.size());
    for (std::size_t i = 0; i < local_.size(); ++i) {
        const Vertex& in = local_[i];
        Vertex& out = world_[i];
        out.position = transform.apply(in.position);
        out.texCoord = in.texCoord;
        // Alpha comes first because the premultiplied colour factor below is the final alpha,
        // opacity included.
        out.color.a = scale(in.color.a, opacity);
        const unsigned colourFactor = premultiplied ? out.color.a : 255U;
        out.color.r = scale(scale(in.color.r, tint.r), colourFactor);
        out.color.g = scale(scale(in.color.g, tint.g), colourFactor);
        out.color.b = scale(scale(in.color.b, tint.b), colourFactor);
    }
    lastTransform_ = transform;
    lastTint_ = tint;
    lastOpacity_ = opacity;
    lastPremultiplied_ = premultiplied;
    dirty_ = false;
}

void NodeMesh::draw(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                    Color3B tint, uint8_t opacity, bool premultiplied, BlendMode blend) {
    // Returning before the projection leaves the dirty flag set, so a later draw that is read
    // still projects.
    if (indices_.empty() || !renderer.readsGeometry()) {
        return;
    }
    if (dirty_ || !sameTransform(transform, lastTransform_) || tint != lastTint_ ||
        opacity != lastOpacity_ || premultiplied != lastPremultiplied_) {
        project(transform, tint, opacity, premultiplied);
    }
    renderer.drawTriangles(texture, world_, indices_, blend);
}

}  // namespace engine
