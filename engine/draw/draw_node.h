// A node that draws filled shapes: convex polygons with borders, triangles and rectangles.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/node_mesh.h"
#include "engine/scene/node.h"

namespace engine {

// Shapes accumulate until clear() and are drawn together in one batch (more only when they
// pass the 65,535-vertex limit of a batch). Colours are straight alpha, multiplied by the
// node's displayed colour and opacity. Anchor (0, 0).
class DrawNode : public Node {
  public:
    static DrawNode* create();

    // A convex polygon filled as a fan; a border of borderWidth > 0 straddles each edge by
    // borderWidth on either side, mitred at the corners. Fewer than three vertices draw
    // nothing.
    void drawPolygon(const Vec2* vertices, int count, Color4F fill, float borderWidth,
                     Color4F border);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
    // The axis-aligned rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    // Adds shapes kept from another draw node's getMeshes(): a copy, far cheaper than drawing
    // them again, for shapes built once and shown by many nodes.
    void addMeshes(std::span<const NodeMesh> meshes);
    // Shapes that `build` adds the first time a renderer that reads geometry draws the node (or
    // getMeshes() asks for them), after the shapes drawn directly: costly shapes then cost
    // nothing in runs that draw no frame.
    void addShapesWhenDrawn(std::function<void(DrawNode&)> build);
    // Removes every shape, those not built yet included.
    void clear();

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The meshes that draw() submits, one per batch.
    std::span<const NodeMesh> getMeshes();

  private:
    // The mesh with room for `count` more vertices (a fresh one when the last is full).
    NodeMesh& meshFor(std::size_t count);
    void drawFill(const Vec2* vertices, int count, Color4B fill);
    void drawBorder(const Vec2* vertices, int count, float width, Color4B border);
    void buildPendingShapes();

    std::vector<NodeMesh> meshes_;
    std::size_t used_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<std::function<void(DrawNode&)>> pending_;
};

}  // namespace engine
