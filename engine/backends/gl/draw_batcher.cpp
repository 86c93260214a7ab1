#include "engine/backends/gl/draw_batcher.h"

#include <algorithm>

#include "engine/backends/gl/clip_geometry.h"

namespace engine::gl {

namespace {

// How many batches back a draw looks for a partner; older ones stay in front of it.
constexpr std::size_t kLookBack = 64;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

Rect unite(Rect a, Rect b) {
    const float minX = std::min(a.minX(), b.minX());
    const float minY = std::min(a.minY(), b.minY());
    const float maxX = std::max(a.maxX(), b.maxX());
    const float maxY = std::max(a.maxY(), b.maxY());
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace

bool DrawBatcher::overlaps(const Batch& batch, Rect bounds) const {
    if (!rectsOverlap(batch.bounds, bounds)) {
        return false;
    }
    return std::any_of(batch.pieces.begin(), batch.pieces.end(),
                       [&](Rect piece) { return rectsOverlap(piece, bounds); });
}

std::size_t DrawBatcher::insertBatch(std::size_t position, const BatchState& state) {
    if (poolUsed_ == pool_.size()) {
        pool_.emplace_back();
    }
    Batch& batch = pool_[poolUsed_];
    batch.state = state;
    batch.vertices.clear();
    batch.indices.clear();
    batch.pieces.clear();
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(position), poolUsed_);
    ++poolUsed_;
    return position;
}

void DrawBatcher::add(const BatchState& state, std::span<const BatchVertex> vertices,
                      std::span<const uint16_t> indices, Rect bounds) {
    if (vertices.empty() || indices.empty() || vertices.size() > kMaxVertices) {
        return;
    }
    // Walk back to the latest batch this draw overlaps: it must be drawn after that one, and
    // may join any batch of its state from there on (the earliest leaves most room to others).
    // A batch of a new state goes right after the overlapped one, where later draws over it can
    // still reach the batches behind; with nothing overlapped it goes last, in order.
    const std::size_t lowest = order_.size() > kLookBack ? order_.size() - kLookBack : 0;
    std::size_t earliestAllowed = order_.size();
    std::size_t partner = kNone;
    for (std::size_t i = order_.size(); i-- > lowest;) {
        const Batch& batch = batchAt(i);
        const bool hit = overlaps(batch, bounds);
        if (batch.state == state && batch.vertices.size() + vertices.size() <= kMaxVertices) {
            partner = i;
            if (hit) {
                break;
            }
            continue;
        }
        if (hit) {
            earliestAllowed = i + 1;
            break;
        }
    }
    Batch& batch = batchAt(partner != kNone ? partner : insertBatch(earliestAllowed, state));
    const auto base = static_cast<uint16_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (const uint16_t index : indices) {
        batch.indices.push_back(static_cast<uint16_t>(base + index));
    }
    batch.bounds = batch.pieces.empty() ? bounds : unite(batch.bounds, bounds);
    batch.pieces.push_back(bounds);
}

}  // namespace engine::gl
