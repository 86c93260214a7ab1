// Clipping on the CPU: convex masks and rectangles cut the triangles they enclose, so clipped
// content batches with everything else instead of costing stencil passes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine::gl {

// A convex polygon, counter-clockwise, in world design units.
using ConvexPolygon = std::vector<Vec2>;

// Maps a world position to a texture coordinate: uv = origin + du * x + dv * y.
struct TextureMapping {
    Vec2 origin;
    Vec2 du;
    Vec2 dv;
    constexpr Vec2 apply(Vec2 p) const {
        return {origin.x + du.x * p.x + dv.x * p.y, origin.y + du.y * p.x + dv.y * p.y};
    }
};

// Working space of convexMaskOutline, kept between calls so that judging allocates nothing.
struct MaskScratch {
    // A run of triangles whose area is known.
    struct Piece {
        std::size_t first = 0;
        std::size_t count = 0;
        float area = 0;
        bool joined = false;
    };
    std::vector<Piece> pieces;
    std::vector<Vec2> points;
    ConvexPolygon triangle;
    ConvexPolygon overlap;
    ConvexPolygon work;
};

// Writes into `outline` the convex polygon the triangles cover exactly, allowing a hairline
// border (within kBorderBand of the rest) around it. False for anything else (concave
// shapes, overlaps that leave gaps, very large masks), which needs the stencil buffer.
bool convexMaskOutline(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       ConvexPolygon& outline, MaskScratch& scratch);

// How far outside a convex fill a mask's border may reach and still count as its hull.
inline constexpr float kBorderBand = 1.5F;

// The position-to-texture-coordinate mapping of a textured parallelogram drawn as triangles
// over four corners; nullopt for any other shape or a mapping that is not affine.
std::optional<TextureMapping> parallelogramMapping(std::span<const Vertex> vertices);

// The rectangle as a convex polygon.
void rectanglePolygon(Rect rect, ConvexPolygon& polygon);

// A corner of a clipped triangle: its position and where it lies in the source triangle.
struct ClippedCorner {
    Vec2 position;
    // Barycentric weights of the source triangle's second and third corners.
    float w1 = 0;
    float w2 = 0;
};

// Working space of clipTriangle, kept between calls.
struct TriangleClipScratch {
    ConvexPolygon region;
    ConvexPolygon other;
    ConvexPolygon work;
};

// Cuts triangle (a, b, c) by every polygon in turn; `out` receives the convex remainder
// (empty when nothing is left).
void clipTriangle(Vec2 a, Vec2 b, Vec2 c, std::span<const ConvexPolygon* const> clips,
                  std::vector<ClippedCorner>& out, TriangleClipScratch& scratch);

// True when the whole rectangle lies inside the convex polygon.
bool polygonContains(const ConvexPolygon& polygon, Rect rect);

// The bounding box of the polygon.
Rect polygonBounds(const ConvexPolygon& polygon);

// True when the rectangles share area; touching edges do not count, as no pixel is covered
// from both sides of an edge.
bool rectsOverlap(Rect a, Rect b);

}  // namespace engine::gl
