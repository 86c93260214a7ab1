// Gathers a frame's triangles into as few draws as the picture allows: a draw joins an earlier
// draw of the same state when nothing drawn between them overlaps it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine::gl {

// One vertex as the shader reads it.
struct BatchVertex {
    float x, y, u, v;
    // Where the fragment reads the mask texture (unused without one).
    float maskU, maskV;
    uint8_t r, g, b, a;
};

// Everything a draw call fixes: textures, blending and the mask test.
struct BatchState {
    unsigned texture = 0;
    BlendMode blend = BlendMode::Alpha;
    unsigned maskTexture = 0;
    // Mask texels at or below this alpha are discarded; negative: no mask.
    float maskThreshold = -1;
    bool operator==(const BatchState&) const = default;
};

// Triangles that are drawn together.
struct Batch {
    BatchState state;
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
    Rect bounds;
    // The bounds of each draw that joined, for precise overlap tests.
    std::vector<Rect> pieces;
};

class DrawBatcher {
  public:
    // Vertices one batch may hold (16-bit indices).
    static constexpr std::size_t kMaxVertices = 65535;

    // Queues triangles whose vertices all lie in `bounds`; indices refer to `vertices`.
    void add(const BatchState& state, std::span<const BatchVertex> vertices,
             std::span<const uint16_t> indices, Rect bounds);
    // Hands every queued batch to `draw` in drawing order, then empties the queue.
    template <typename Draw>
    void flush(Draw&& draw) {
        for (std::size_t position = 0; position < order_.size(); ++position) {
            draw(static_cast<const Batch&>(batchAt(position)));
        }
        order_.clear();
        poolUsed_ = 0;
    }
    // Batches queued so far.
    std::size_t size() const { return order_.size(); }

  private:
    Batch& batchAt(std::size_t position) { return pool_[order_[position]]; }
    bool overlaps(const Batch& batch, Rect bounds) const;
    std::size_t insertBatch(std::size_t position, const BatchState& state);

    // Batches reused from frame to frame, so a steady frame allocates nothing.
    std::vector<Batch> pool_;
    std::size_t poolUsed_ = 0;
    // Indices into pool_, in drawing order.
    std::vector<std::size_t> order_;
};

}  // namespace engine::gl
