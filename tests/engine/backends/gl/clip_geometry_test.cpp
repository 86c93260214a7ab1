/*
 * Checks the geometry used for clipping: finding a mask's convex outline, cutting a triangle by
 * convex polygons, and deriving a position-to-texture mapping from a quad. Masks are built as
 * indexed triangles, and results are judged mostly by comparing areas with known values. A
 * rejected mask is as important as an accepted one, because accepting a concave or gapped shape
 * would clip to the wrong region. The output polygons are reused between calls, so each result is
 * checked before the next call.
 */
#include "engine/backends/gl/clip_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vertex;
using namespace engine::gl;

// Shoelace formula: sums the cross products of neighbouring corners, the last wrapping to the
// first, and halves the total. For the 10 by 10 square the edges give 0 + 100 + 100 + 0 = 200,
// hence 100. The sign follows the winding, positive for counter-clockwise with y up, and an empty
// polygon gives 0.
float area(const ConvexPolygon& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// A mask as a draw node would send it: a fan over `loop` from its first corner.
struct Mask {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    void fan(const std::vector<Vec2>& loop) {
        // Indices are offset by the vertices already present, so several fans can share one mask.
        // They are 16 bits wide, which limits the total vertex count of a mask.
        const auto base = static_cast<uint16_t>(vertices.size());
        for (const Vec2 p : loop) {
            vertices.push_back({p, {}, {255, 255, 255, 255}});
        }
        // A loop of n corners yields n - 2 triangles: four corners at base 0 give 0,1,2 and 0,2,3.
        // Writing the test as i + 1 < size avoids unsigned wrap-around on an empty loop.
        for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
            indices.insert(indices.end(), {base, uint16_t(base + i), uint16_t(base + i + 1)});
        }
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c) { fan({a, b, c}); }
    bool outline(ConvexPolygon& out) {
        MaskScratch scratch;
        return convexMaskOutline(vertices, indices, out, scratch);
    }
};

std::vector<Vec2> disc(Vec2 centre, float radius, int steps) {
    std::vector<Vec2> loop;
    for (int i = 0; i < steps; ++i) {
        const float t = 6.2831853F * float(i) / float(steps);
        loop.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    return loop;
}

TEST(ConvexMaskOutline, ConvexShapesAndConvexUnionsAreOutlined) {
    ConvexPolygon out;
    Mask square;
    square.fan({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(square.outline(out));
    EXPECT_FLOAT_EQ(area(out), 100);

    // A sprite's quad: two triangles split along a diagonal, not a fan.
    Mask sprite;
    for (const Vec2 p : {Vec2{0, 0}, Vec2{4, 0}, Vec2{0, 4}, Vec2{4, 4}}) {
        sprite.vertices.push_back({p, {}, {255, 255, 255, 255}});
    }
    // In this corner order a fan would produce overlapping triangles, so the indices are set by
    // hand; the two triangles share the edge between corners 1 and 2.
    sprite.indices = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(sprite.outline(out));
    EXPECT_FLOAT_EQ(area(out), 16);

    // A round-bottomed bowl: a rectangle and a half-disc fan overlapping it.
    Mask bowl;
    bowl.fan({{-10, -1}, {10, -1}, {10, 20}, {-10, 20}});
    std::vector<Vec2> half{{0, 0}};
    for (int i = 0; i <= 100; ++i) {
        const float t = 3.14159265F * float(i) / 100;
        half.push_back({-10 * std::cos(t), -10 * std::sin(t)});
    }
    bowl.fan(half);
    ASSERT_TRUE(bowl.outline(out));
    // Above y = 0 the union is 20 by 20, and below it half a disc of radius 10, together about
    // 557. The strip from -1 to 0 lies in both parts and must not be counted twice.
    EXPECT_NEAR(area(out), 20 * 20 + 3.14159265F * 50, 1.0F);

    // A filled disc with a hairline border drawn round it.
    Mask avatar;
    const std::vector<Vec2> inner = disc({0, 0}, 50, 90);
    const std::vector<Vec2> outer = disc({0, 0}, 50.5F, 90);
    avatar.fan(inner);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const std::size_t j = (i + 1) % inner.size();
        avatar.triangle(inner[i], inner[j], outer[i]);
        avatar.triangle(outer[i], inner[j], outer[j]);
    }
    ASSERT_TRUE(avatar.outline(out));
    // The tolerance absorbs the difference between a 90-sided polygon and a circle, about 6.5
    // here. It is still far too tight for the inner disc alone, which is more than 150 smaller.
    EXPECT_NEAR(area(out), 3.14159265F * 50.5F * 50.5F, 20.0F);
}

TEST(ConvexMaskOutline, ConcaveOrGappedShapesNeedTheStencil) {
    ConvexPolygon out;
    Mask ell;
    // The fan covers exactly the L, with an area of 36, whereas its convex hull has 68.
    ell.fan({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
    EXPECT_FALSE(ell.outline(out)) << "an L is concave";

    Mask apart;
    apart.triangle({0, 0}, {1, 0}, {0, 1});
    apart.triangle({10, 10}, {11, 10}, {10, 11});
    EXPECT_FALSE(apart.outline(out)) << "two triangles far apart";

    // Twice over one half of a square, with a degenerate corner marking the other half.
    Mask twice;
    // Each copy has an area of 5000, so the sum of 10000 equals the hull's, although half of the
    // square is uncovered. Comparing total areas alone would accept this mask.
    twice.triangle({0, 0}, {100, 0}, {100, 100});
    twice.triangle({0, 0}, {100, 0}, {100, 100});
    twice.triangle({0, 100}, {0, 100}, {0, 100});
    EXPECT_FALSE(twice.outline(out)) << "overlaps that add up to the hull's area";

    Mask thick;
    const std::vector<Vec2> inner = disc({0, 0}, 50, 90);
    const std::vector<Vec2> outer = disc({0, 0}, 60, 90);
    thick.fan(inner);
    // Draws just one of the 90 border segments, leaving a bump that sticks out 10 units from the
    // disc.
    thick.triangle(inner[0], inner[1], outer[0]);
    thick.triangle(outer[0], inner[1], outer[1]);
    EXPECT_FALSE(thick.outline(out)) << "a border far wider than a hairline, only partly drawn";
}

TEST(ClipTriangle, CornersKeepTheirPlaceInTheSourceTriangle) {
    ConvexPolygon square;
    rectanglePolygon({{0, 0}, {10, 10}}, square);
    const std::vector<Vec2> round = disc({5, 5}, 4, 200);
    const ConvexPolygon* clips[] = {&square, &round};
    std::vector<ClippedCorner> out;
    TriangleClipScratch scratch;
    // Clockwise on purpose; the result is the disc inside the triangle's half of the plane.
    const Vec2 a{-20, -20};
    const Vec2 b{-20, 40};
    const Vec2 c{40, -20};
    clipTriangle(a, b, c, clips, out, scratch);
    // The whole disc lies within both the square and the triangle: its largest x + y is about
    // 15.7, and the slanted edge runs along x + y = 20. Its 200 corners should therefore largely
    // survive.
    ASSERT_GE(out.size(), 100U);
    ConvexPolygon shape;
    for (const ClippedCorner& corner : out) {
        shape.push_back(corner.position);
        // The corner stores the weights of b and c, and that of a is what remains to 1. Weighting
        // the triangle's corners must give back the position, so other vertex values can be
        // interpolated with the same weights.
        const float w0 = 1 - corner.w1 - corner.w2;
        EXPECT_NEAR(w0 * a.x + corner.w1 * b.x + corner.w2 * c.x, corner.position.x, 1e-3F);
        EXPECT_NEAR(w0 * a.y + corner.w1 * b.y + corner.w2 * c.y, corner.position.y, 1e-3F);
    }
    EXPECT_NEAR(std::fabs(area(shape)), 3.14159265F * 16, 0.1F);

    ConvexPolygon far;
    rectanglePolygon({{100, 100}, {1, 1}}, far);
    const ConvexPolygon* none[] = {&far};
    // The output still holds the disc's corners from the previous call, so an empty result also
    // shows that old content is cleared.
    clipTriangle(a, b, c, none, out, scratch);
    EXPECT_TRUE(out.empty());
}

TEST(ParallelogramMapping, RecoversTheTextureCoordinatesOfRotatedQuads) {
    // A sprite turned half round, as the glasses show their outlines.
    const std::vector<Vertex> quad{
        {{10, 10}, {1, 0}, {}}, {{0, 10}, {0, 0}, {}}, {{10, 0}, {1, 1}, {}}, {{0, 0}, {0, 1}, {}}};
    const auto mapping = parallelogramMapping(quad);
    ASSERT_TRUE(mapping);
    // The corners imply u = x / 10 and v = 1 - y / 10, so (2.5, 7.5) maps to (0.25, 0.25).
    const Vec2 middle = mapping->apply({2.5F, 7.5F});
    EXPECT_NEAR(middle.x, 0.25F, 1e-5F);
    EXPECT_NEAR(middle.y, 0.25F, 1e-5F);

    std::vector<Vertex> warped = quad;
    // Three corners already fix the mapping and require (0, 1) at the fourth; any clearly
    // different value means no single mapping fits the quad.
    warped[3].texCoord = {0.3F, 0.9F};
    EXPECT_FALSE(parallelogramMapping(warped));
}

}  // namespace
