#include "engine/backends/gl/draw_batcher.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using engine::Rect;
using engine::gl::Batch;
using engine::gl::BatchState;
using engine::gl::BatchVertex;
using engine::gl::DrawBatcher;

// Queues a quad covering `r` drawn with `texture`, tagged by its red channel.
void addQuad(DrawBatcher& batcher, unsigned texture, Rect r, uint8_t tag) {
    std::array<BatchVertex, 4> v{};
    for (BatchVertex& corner : v) {
        corner.r = tag;
    }
    const std::array<uint16_t, 6> i{0, 1, 2, 2, 1, 3};
    batcher.add(BatchState{texture}, v, i, r);
}

// The batches in drawing order: texture, then the tags of the quads in it.
std::vector<std::vector<unsigned>> drawn(DrawBatcher& batcher) {
    std::vector<std::vector<unsigned>> batches;
    batcher.flush([&](const Batch& batch) {
        std::vector<unsigned> entry{batch.state.texture};
        for (std::size_t v = 0; v < batch.vertices.size(); v += 4) {
            entry.push_back(batch.vertices[v].r);
        }
        batches.push_back(entry);
    });
    return batches;
}

TEST(DrawBatcher, DisjointDrawsOfAlternatingTexturesJoinTheirFirstBatch) {
    DrawBatcher batcher;
    // Two glasses side by side, each a picture, a plain quad and the picture again on top.
    for (uint8_t glass = 0; glass < 2; ++glass) {
        const Rect place{{glass * 300.0F, 0}, {200, 200}};
        addQuad(batcher, 1, place, uint8_t(10 * glass + 1));
        addQuad(batcher, 2, place, uint8_t(10 * glass + 2));
        addQuad(batcher, 1, place, uint8_t(10 * glass + 3));
    }
    using Batches = std::vector<std::vector<unsigned>>;
    EXPECT_EQ(drawn(batcher), (Batches{{1, 1, 11}, {2, 2, 12}, {1, 3, 13}}));
}

TEST(DrawBatcher, OverlappingDrawsKeepTheirOrder) {
    DrawBatcher batcher;
    addQuad(batcher, 1, {{0, 0}, {100, 100}}, 1);
    addQuad(batcher, 2, {{50, 50}, {100, 100}}, 2);
    // Overlaps the second quad: may not move in front of it into the first batch.
    addQuad(batcher, 1, {{120, 120}, {50, 50}}, 3);
    // Touches the first quad's edge only: joins it.
    addQuad(batcher, 1, {{100, 0}, {20, 20}}, 4);
    using Batches = std::vector<std::vector<unsigned>>;
    EXPECT_EQ(drawn(batcher), (Batches{{1, 1, 4}, {2, 2}, {1, 3}}));
    EXPECT_EQ(batcher.size(), 0U);
}

TEST(DrawBatcher, ANewStateGoesRightAfterTheLastDrawItOverlaps) {
    DrawBatcher batcher;
    addQuad(batcher, 1, {{0, 0}, {100, 100}}, 1);
    addQuad(batcher, 2, {{200, 0}, {100, 100}}, 2);
    // Over the first quad only: drawn before the second batch, so a later texture-2 draw over
    // it can still join that batch.
    addQuad(batcher, 3, {{0, 0}, {50, 50}}, 3);
    addQuad(batcher, 2, {{0, 0}, {20, 20}}, 4);
    using Batches = std::vector<std::vector<unsigned>>;
    EXPECT_EQ(drawn(batcher), (Batches{{1, 1}, {3, 3}, {2, 2, 4}}));
}

TEST(DrawBatcher, AFullBatchStartsAnother) {
    DrawBatcher batcher;
    std::vector<BatchVertex> many(DrawBatcher::kMaxVertices - 2);
    const std::array<uint16_t, 3> triangle{0, 1, 2};
    batcher.add(BatchState{1}, many, triangle, {{0, 0}, {10, 10}});
    addQuad(batcher, 1, {{500, 500}, {10, 10}}, 7);
    ASSERT_EQ(batcher.size(), 2U);
    std::size_t vertices = 0;
    batcher.flush([&](const Batch& batch) { vertices += batch.vertices.size(); });
    EXPECT_EQ(vertices, DrawBatcher::kMaxVertices + 2);
}

}  // namespace
