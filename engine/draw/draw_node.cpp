#include "engine/draw/draw_node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color4B toBytes(Color4F c) {
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Twice the signed area: positive when the vertices run counter-clockwise.
float signedArea2(const Vec2* v, int count) {
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = v[i];
        const Vec2 b = v[(i + 1) % count];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

Vec2 outwardNormal(Vec2 from, Vec2 to, float orientation) {
    const Vec2 d = to - from;
    const float length = d.length();
    if (length == 0) {
        return {0, 0};
    }
    // Right of the direction of travel is outside for a counter-clockwise polygon.
    return Vec2{d.y / length, -d.x / length} * orientation;
}

// The corner offset that keeps both neighbouring edges at unit distance; sharp corners are
// capped so a spike never runs away.
Vec2 miter(Vec2 n1, Vec2 n2) {
    const float dot = n1.x * n2.x + n1.y * n2.y;
    const float scale = 1.0F / std::max(dot + 1.0F, 0.125F);
    return (n1 + n2) * scale;
}

// Fan or ring pieces of at most this many vertices, so a piece always fits one batch.
constexpr int kPieceVertices = 30000;

}  // namespace

DrawNode* DrawNode::create() {
    return engine::create<DrawNode>();
}

NodeMesh& DrawNode::meshFor(std::size_t count) {
    if (used_ == 0 || !meshes_[used_ - 1].fits(count)) {
        if (used_ == meshes_.size()) {
            meshes_.emplace_back();
        }
        meshes_[used_++].clear();
    }
    return meshes_[used_ - 1];
}

void DrawNode::drawFill(const Vec2* v, int count, Color4B fill) {
    // Fans of up to kPieceVertices share the first vertex and the seam vertex of the previous
    // piece, so together they cover the polygon exactly.
    for (int start = 1; start + 1 < count; start += kPieceVertices - 2) {
        const int end = std::min(count - 1, start + kPieceVertices - 2);
        NodeMesh& mesh = meshFor(static_cast<std::size_t>(end - start + 2));
        const uint16_t hub = mesh.add(v[0], {}, fill);
        uint16_t previous = mesh.add(v[start], {}, fill);
        for (int i = start + 1; i <= end; ++i) {
            const uint16_t current = mesh.add(v[i], {}, fill);
            mesh.triangle(hub, previous, current);
            previous = current;
        }
    }
}

void DrawNode::drawBorder(const Vec2* v, int count, float width, Color4B border) {
    const float orientation = signedArea2(v, count) >= 0 ? 1.0F : -1.0F;
    auto offsetAt = [&](int i) {
        const Vec2 previous = v[(i + count - 1) % count];
        const Vec2 next = v[(i + 1) % count];
        return miter(outwardNormal(previous, v[i], orientation),
                     outwardNormal(v[i], next, orientation)) *
               width;
    };
    // Ring pieces: corner i to corner `end`, an inner and an outer vertex at each corner.
    const int perPiece = kPieceVertices / 2 - 1;
    for (int start = 0; start < count; start += perPiece) {
        const int end = std::min(count, start + perPiece);
        NodeMesh& mesh = meshFor(static_cast<std::size_t>(end - start + 1) * 2);
        Vec2 offset = offsetAt(start);
        uint16_t inner = mesh.add(v[start] - offset, {}, border);
        uint16_t outer = mesh.add(v[start] + offset, {}, border);
        for (int i = start + 1; i <= end; ++i) {
            const int corner = i % count;
            offset = offsetAt(corner);
            const uint16_t nextInner = mesh.add(v[corner] - offset, {}, border);
            const uint16_t nextOuter = mesh.add(v[corner] + offset, {}, border);
            mesh.quad(inner, nextInner, outer, nextOuter);
            inner = nextInner;
            outer = nextOuter;
        }
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, Color4F fill, float borderWidth,
                           Color4F border) {
    if (!vertices || count < 3) {
        return;
    }
    drawFill(vertices, count, toBytes(fill));
    if (borderWidth > 0) {
        drawBorder(vertices, count, borderWidth, toBytes(border));
    }
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) {
    const Color4B bytes = toBytes(color);
    NodeMesh& mesh = meshFor(3);
    const uint16_t ia = mesh.add(a, {}, bytes);
    const uint16_t ib = mesh.add(b, {}, bytes);
    const uint16_t ic = mesh.add(c, {}, bytes);
    mesh.triangle(ia, ib, ic);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    const Vec2 corners[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::addMeshes(std::span<const NodeMesh> meshes) {
    for (const NodeMesh& mesh : meshes) {
        if (used_ == meshes_.size()) {
            meshes_.emplace_back();
        }
        NodeMesh& copy = meshes_[used_++];
        copy.clear();
        copy.append(mesh);
    }
}

void DrawNode::addShapesWhenDrawn(std::function<void(DrawNode&)> build) {
    if (build) {
        pending_.push_back(std::move(build));
    }
}

void DrawNode::buildPendingShapes() {
    // Moved out first: a builder may add shapes, and in any order of calls each runs once.
    std::vector<std::function<void(DrawNode&)>> builders;
    builders.swap(pending_);
    for (auto& build : builders) {
        build(*this);
    }
}

std::span<const NodeMesh> DrawNode::getMeshes() {
    buildPendingShapes();
    return {meshes_.data(), used_};
}

void DrawNode::clear() {
    pending_.clear();
    for (std::size_t i = 0; i < used_; ++i) {
        meshes_[i].clear();
    }
    used_ = 0;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!pending_.empty() && renderer.readsGeometry()) {
        buildPendingShapes();
    }
    for (std::size_t i = 0; i < used_; ++i) {
        meshes_[i].draw(renderer, nullptr, transform, getDisplayedColor(), getDisplayedOpacity(),
                        blend_ == BlendMode::Premultiplied, blend_);
    }
}

}  // namespace engine
