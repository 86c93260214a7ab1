// Triangles a node keeps in its own space and hands to the renderer in world space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// Local vertices plus indices; drawing re-projects them only when the transform, tint or
// geometry changed, so a still node costs no work and no allocation per frame.
class NodeMesh {
  public:
    // Most vertices one mesh holds: indices are 16 bits.
    static constexpr std::size_t kMaxVertices = 65535;

    void clear();
    bool empty() const { return indices_.empty(); }
    std::size_t vertexCount() const { return local_.size(); }
    std::size_t indexCount() const { return indices_.size(); }
    // True when `count` more vertices still fit.
    bool fits(std::size_t count) const { return local_.size() + count <= kMaxVertices; }
    void reserve(std::size_t vertices, std::size_t indices);

    // Adds a vertex (node space, texture coordinate, straight-alpha colour); returns its index.
    uint16_t add(Vec2 position, Vec2 texCoord, Color4B color);
    void triangle(uint16_t a, uint16_t b, uint16_t c);
    // Two triangles over corners given bottom-left, bottom-right, top-left, top-right.
    void quad(uint16_t bl, uint16_t br, uint16_t tl, uint16_t tr);
    // Adds the other mesh's vertices and triangles; false (nothing added) when they do not fit.
    bool append(const NodeMesh& other);

    // Submits the triangles with each vertex colour multiplied by the tint and opacity;
    // premultiplied output multiplies the colour by its alpha as well.
    void draw(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
              Color3B tint, uint8_t opacity, bool premultiplied, BlendMode blend);

    // The vertices as last submitted (world space, final colours).
    const std::vector<Vertex>& worldVertices() const { return world_; }
    const std::vector<Vertex>& localVertices() const { return local_; }

  private:
    void project(const AffineTransform& transform, Color3B tint, uint8_t opacity,
                 bool premultiplied);

    std::vector<Vertex> local_;
    std::vector<Vertex> world_;
    std::vector<uint16_t> indices_;
    AffineTransform lastTransform_;
    Color3B lastTint_;
    uint8_t lastOpacity_ = 255;
    bool lastPremultiplied_ = false;
    bool dirty_ = true;
};

}  // namespace engine
