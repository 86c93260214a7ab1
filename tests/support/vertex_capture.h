// A renderer for tests that keeps every vertex of every triangle batch, in draw order.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/renderer.h"

namespace testing_support {

// Records triangle batches with their vertices; every other command is ignored.
class VertexCapture final : public engine::Renderer {
  public:
    struct Batch {
        const engine::Texture* texture = nullptr;
        std::vector<engine::Vertex> vertices;
    };

    // Bounding box of four consecutive vertices (one quad) of a batch.
    static engine::Rect quadBounds(const Batch& batch, std::size_t quad) {
        float minX = 1e9F, minY = 1e9F, maxX = -1e9F, maxY = -1e9F;
        for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
            const engine::Vec2 p = batch.vertices.at(i).position;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        return {{minX, minY}, {maxX - minX, maxY - minY}};
    }

    void beginFrame(engine::Size) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const uint16_t>, engine::BlendMode) override {
        batches.push_back({texture, {vertices.begin(), vertices.end()}});
    }
    void beginStencilMask(float, bool) override {}
    void endStencilMask() override {}
    void popStencil() override {}
    void pushScissor(engine::Rect) override {}
    void popScissor() override {}
    void pushRenderTarget(engine::Texture*, engine::Color4F) override {}
    void popRenderTarget() override {}

    std::vector<Batch> batches;
};

}  // namespace testing_support
