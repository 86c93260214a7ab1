/*
 * Works out on the CPU whether a mask's triangles amount to one convex outline, and cuts triangles
 * by such outlines. For a mask, the triangles are grouped into pieces of known area, the pieces
 * are joined while the union stays convex, and thin leftovers are absorbed by a hull. Polygons run
 * anticlockwise with y up, and both the clipping and the containment test depend on that. Scratch
 * buffers come from the caller and are overwritten by each call, so nothing in them carries over.
 */
#include "engine/backends/gl/clip_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gl {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for anticlockwise corners: the unit square gives 2 / 2 = 1, and -1 when
// listed the other way round.
float polygonArea(const ConvexPolygon& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

// Andrew's monotone chain over `points` (sorted in place); collinear points are dropped.
void convexHull(std::vector<Vec2>& points, ConvexPolygon& hull) {
    hull.clear();
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Room for both chains; together they write at most 2n - 1 points.
    hull.resize(2 * n);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Drops the middle point unless the three turn left; the equality also removes collinear
        // and repeated points.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // Starts at n - 2, because the last point already ends the lower chain; the limit `lower`
    // keeps this pass from popping that point.
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the last entry goes. Points all on one
    // line leave fewer than three corners, which callers check for.
    hull.resize(k > 0 ? k - 1 : 0);
}

// The slack grows with the area and has a small fixed part for tiny shapes: at 10000 square units
// it is about 1.
bool sameArea(float a, float b) {
    return std::fabs(a - b) <= std::max(a, b) * 1e-4F + 1e-3F;
}

// The part of `subject` inside the convex `clipper` (Sutherland-Hodgman).
void clipPolygon(const ConvexPolygon& subject, const ConvexPolygon& clipper, ConvexPolygon& out,
                 ConvexPolygon& scratch) {
    // Each clipper edge keeps what lies to its left, so the clipper must be anticlockwise and be
    // neither `out` nor `scratch`. Fewer than three corners in the result means no shared area.
    out = subject;
    for (std::size_t e = 0; e < clipper.size() && out.size() >= 3; ++e) {
        const Vec2 from = clipper[e];
        const Vec2 to = clipper[(e + 1) % clipper.size()];
        scratch.clear();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Vec2 p = out[i];
            const Vec2 q = out[(i + 1) % out.size()];
            const float sp = cross(from, to, p);
            const float sq = cross(from, to, q);
            if (sp >= 0) {
                scratch.push_back(p);
            }
            // The ends lie on different sides, so sp - sq is not zero: sp = 3 and sq = -1 put the
            // cut at t = 0.75 of the way.
            if ((sp >= 0) != (sq >= 0)) {
                const float t = sp / (sp - sq);
                scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        out.swap(scratch);
    }
}

// Does no range check; convexMaskOutline() has tested the indices before this is reached.
Vec2 cornerOf(std::span<const Vertex> vertices, std::span<const uint16_t> indices, std::size_t i) {
    return vertices[indices[i]].position;
}

// The ends of triangle `t` seen from `hub` (in its winding), or false without the hub.
bool fanEdge(std::span<const Vertex> vertices, std::span<const uint16_t> indices, std::size_t t,
             Vec2 hub, Vec2& from, Vec2& to) {
    const Vec2 c[3] = {cornerOf(vertices, indices, t), cornerOf(vertices, indices, t + 1),
                       cornerOf(vertices, indices, t + 2)};
    for (int at = 0; at < 3; ++at) {
        // Compares positions, not indices, so a hub stored as several vertices is still found.
        // With the hub at corner 1 the edge runs from corner 2 to corner 0, which keeps the
        // winding.
        if (c[at] == hub) {
            from = c[(at + 1) % 3];
            to = c[(at + 2) % 3];
            return true;
        }
    }
    return false;
}

// Whether the triangle after a run of `count` around the run's first corner carries it on.
bool continuesFan(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                  std::size_t first, std::size_t count) {
    const Vec2 hub = cornerOf(vertices, indices, first);
    Vec2 from;
    Vec2 to;
    Vec2 lastFrom;
    Vec2 lastTo;
    return fanEdge(vertices, indices, first + 3 * (count - 1), hub, lastFrom, lastTo) &&
           fanEdge(vertices, indices, first + 3 * count, hub, from, to) && from == lastTo;
}

// How far the point lies outside the convex polygon (0 inside).
float distanceOutside(const ConvexPolygon& polygon, Vec2 p) {
    bool inside = true;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < polygon.size(); ++e) {
        const Vec2 a = polygon[e];
        const Vec2 b = polygon[(e + 1) % polygon.size()];
        inside = inside && cross(a, b, p) >= 0;
        const Vec2 ab{b.x - a.x, b.y - a.y};
        const float length2 = ab.x * ab.x + ab.y * ab.y;
        // The nearest point on the edge, clamped to its ends; an edge of no length counts as its
        // starting point.
        const float t =
            length2 > 0
                ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0F, 1.0F)
                : 0;
        nearest = std::min(nearest, std::hypot(p.x - a.x - ab.x * t, p.y - a.y - ab.y * t));
    }
    return inside ? 0 : nearest;
}

// The area of a run of triangles around one hub when they cannot overlap (each starts where
// the last ended, all turn one way, less than once around); negative when they might.
float fanArea(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
              std::size_t first, std::size_t count) {
    const Vec2 hub = cornerOf(vertices, indices, first);
    float area = 0;
    float sweep = 0;
    float orientation = 0;
    Vec2 last{};
    for (std::size_t t = first; t < first + 3 * count; t += 3) {
        Vec2 from;
        Vec2 to;
        // The result can be ignored: each triangle of a run was accepted for containing this hub.
        fanEdge(vertices, indices, t, hub, from, to);
        const float twice = cross(hub, from, to);
        // The first triangle with area sets the turning direction; flat ones have none and pass
        // either way.
        if (orientation == 0 && twice != 0) {
            orientation = twice > 0 ? 1.0F : -1.0F;
        }
        if (twice * orientation < 0 || (t != first && from != last)) {
            return -1;
        }
        const Vec2 u{from.x - hub.x, from.y - hub.y};
        const Vec2 v{to.x - hub.x, to.y - hub.y};
        // The angle at the hub between the two edges. Four right angles round a square's centre
        // add up to one full turn, which still passes; more than that could overlap.
        sweep += std::fabs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y));
        area += std::fabs(twice) / 2;
        last = to;
    }
    constexpr float kFullTurn = 6.2831853F;
    return sweep <= kFullTurn + 1e-3F ? area : -1;
}

// Joining more than one triangle at a time to outlines this large is left to the band test.
constexpr std::size_t kLargeOutline = 64;
// Masks with more vertices than this go to the stencil buffer without being judged.
constexpr std::size_t kMaxJudgedVertices = 4096;

// Adds the piece to the convex outline when the union stays convex: the outline's area plus
// the piece's, less their overlap, equals the area of their common hull.
bool join(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
          const MaskScratch::Piece& piece, ConvexPolygon& outline, MaskScratch& s) {
    // Triangles inside a piece do not overlap each other, so their separate overlaps with the
    // outline can be summed.
    s.points.assign(outline.begin(), outline.end());
    float overlap = 0;
    for (std::size_t t = piece.first; t < piece.first + 3 * piece.count; t += 3) {
        s.triangle.assign({cornerOf(vertices, indices, t), cornerOf(vertices, indices, t + 1),
                           cornerOf(vertices, indices, t + 2)});
        s.points.insert(s.points.end(), s.triangle.begin(), s.triangle.end());
        if (!outline.empty()) {
            clipPolygon(s.triangle, outline, s.overlap, s.work);
            // The triangle may be clockwise, and so may its clipped part, hence the absolute
            // value.
            overlap += s.overlap.size() >= 3 ? std::fabs(polygonArea(s.overlap)) : 0;
        }
    }
    convexHull(s.points, s.work);
    const float outlineArea = outline.empty() ? 0 : polygonArea(outline);
    // Two halves of a unit square give 0.5 + 0.5 - 0 = 1, equal to their hull, and join. Three
    // unit squares in an L have area 3 against a hull of 3.5 and do not. With an empty outline
    // this asks whether the piece itself is convex.
    if (s.work.size() < 3 || !sameArea(outlineArea + piece.area - overlap, polygonArea(s.work))) {
        return false;
    }
    // The outline changes on success alone, so a refused piece can be tried again later.
    outline.swap(s.work);
    return true;
}

}  // namespace

bool convexMaskOutline(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       ConvexPolygon& outline, MaskScratch& s) {
    outline.clear();
    // Everything after this reads indices in threes without checks, so incomplete triangles and
    // indices past the vertices are refused first. After a false result the outline may hold a
    // partial shape and must not be used.
    if (indices.empty() || indices.size() % 3 != 0 || vertices.size() > kMaxJudgedVertices ||
        std::any_of(indices.begin(), indices.end(),
                    [&](uint16_t i) { return i >= vertices.size(); })) {
        return false;
    }
    // Cut the triangles into runs around a hub whose area is known exactly (no overlaps
    // inside a run); a run that might overlap itself counts as separate triangles.
    s.pieces.clear();
    for (std::size_t first = 0; first < indices.size();) {
        std::size_t count = 1;
        while (first + 3 * count < indices.size() &&
               continuesFan(vertices, indices, first, count)) {
            ++count;
        }
        const float area = fanArea(vertices, indices, first, count);
        if (area >= 0) {
            s.pieces.push_back({first, count, area, false});
        } else {
            for (std::size_t t = first; t < first + 3 * count; t += 3) {
                // A lone triangle has no neighbour to break from and turns at most half way round,
                // so its area does not come out negative.
                s.pieces.push_back({t, 1, fanArea(vertices, indices, t, 1), false});
            }
        }
        first += 3 * count;
    }
    // Grow one convex outline from the pieces, in any order that keeps it convex.
    for (bool grew = true; grew;) {
        grew = false;
        for (MaskScratch::Piece& piece : s.pieces) {
            if (piece.joined || (piece.count == 1 && outline.size() > kLargeOutline)) {
                continue;
            }
            if (join(vertices, indices, piece, outline, s)) {
                piece.joined = true;
                grew = true;
            }
        }
    }
    if (outline.size() < 3) {
        return false;
    }
    // Pieces left over (a border drawn round the fill) must stay within a hairline band, so
    // taking the hull of everything adds at most that band.
    s.points.clear();
    for (const MaskScratch::Piece& piece : s.pieces) {
        for (std::size_t i = piece.first; !piece.joined && i < piece.first + 3 * piece.count; ++i) {
            const Vec2 p = cornerOf(vertices, indices, i);
            // Testing corners is enough: no point of a triangle is farther from a convex shape
            // than its farthest corner.
            if (distanceOutside(outline, p) > kBorderBand) {
                return false;
            }
            s.points.push_back(p);
        }
    }
    if (!s.points.empty()) {
        s.points.insert(s.points.end(), outline.begin(), outline.end());
        convexHull(s.points, outline);
    }
    return outline.size() >= 3;
}

// Finds the linear mapping from position to texture coordinate that fits all four vertices. The
// test is on that fit, so the positions themselves need not form a parallelogram.
std::optional<TextureMapping> parallelogramMapping(std::span<const Vertex> vertices) {
    if (vertices.size() != 4) {
        return std::nullopt;
    }
    static constexpr int kCornerTriples[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& triple : kCornerTriples) {
        const Vertex& v0 = vertices[static_cast<std::size_t>(triple[0])];
        const Vertex& v1 = vertices[static_cast<std::size_t>(triple[1])];
        const Vertex& v2 = vertices[static_cast<std::size_t>(triple[2])];
        const Vec2 e1{v1.position.x - v0.position.x, v1.position.y - v0.position.y};
        const Vec2 e2{v2.position.x - v0.position.x, v2.position.y - v0.position.y};
        const float det = e1.x * e2.y - e2.x * e1.y;
        // These three corners are nearly on one line and cannot fix a mapping, so the next triple
        // is tried.
        if (std::fabs(det) < 1e-6F) {
            continue;
        }
        const Vec2 t1{v1.texCoord.x - v0.texCoord.x, v1.texCoord.y - v0.texCoord.y};
        const Vec2 t2{v2.texCoord.x - v0.texCoord.x, v2.texCoord.y - v0.texCoord.y};
        TextureMapping mapping;
        // Solves the two edge equations for the change per unit of x and y. With e1 = (2,0), e2 =
        // (0,4), t1 = (1,0) and t2 = (0,1), det is 8, du is (0.5,0) and dv is (0,0.25).
        mapping.du = {(t1.x * e2.y - t2.x * e1.y) / det, (t1.y * e2.y - t2.y * e1.y) / det};
        mapping.dv = {(t2.x * e1.x - t1.x * e2.x) / det, (t2.y * e1.x - t1.y * e2.x) / det};
        // Shifts the mapping so that v0 lands on its own texture coordinate.
        mapping.origin = {
            v0.texCoord.x - mapping.du.x * v0.position.x - mapping.dv.x * v0.position.y,
            v0.texCoord.y - mapping.du.y * v0.position.x - mapping.dv.y * v0.position.y};
        for (const Vertex& v : vertices) {
            const Vec2 uv = mapping.apply(v.position);
            if (std::fabs(uv.x - v.texCoord.x) > 1e-4F || std::fabs(uv.y - v.texCoord.y) > 1e-4F) {
                // Three corners off a line allow one mapping, so if it misses a vertex, another
                // triple would not help.
                return std::nullopt;
            }
        }
        return mapping;
    }
    return std::nullopt;
}

// Corners go anticlockwise from the minimum corner, the order clipPolygon() and polygonContains()
// need.
void rectanglePolygon(Rect rect, ConvexPolygon& polygon) {
    polygon.assign({{rect.minX(), rect.minY()},
                    {rect.maxX(), rect.minY()},
                    {rect.maxX(), rect.maxY()},
                    {rect.minX(), rect.maxY()}});
}

void clipTriangle(Vec2 a, Vec2 b, Vec2 c, std::span<const ConvexPolygon* const> clips,
                  std::vector<ClippedCorner>& out, TriangleClipScratch& scratch) {
    out.clear();
    const float det = cross(a, b, c);
    // A triangle without area covers nothing, and the weights below divide by det.
    if (det == 0) {
        return;
    }
    ConvexPolygon& region = scratch.region;
    if (det > 0) {
        region.assign({a, b, c});
    } else {
        // Swapping b and c makes a clockwise triangle anticlockwise for the clipping; the weights
        // still refer to the caller's order.
        region.assign({a, c, b});
    }
    // Two convex shapes meet in the same place whichever cuts the other, and cutting by the
    // one with fewer edges is cheaper.
    for (const ConvexPolygon* polygon : clips) {
        if (polygon->size() <= region.size()) {
            clipPolygon(region, *polygon, scratch.other, scratch.work);
            region.swap(scratch.other);
        } else {
            clipPolygon(*polygon, region, scratch.other, scratch.work);
            region.swap(scratch.other);
        }
        if (region.size() < 3) {
            return;
        }
    }
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const Vec2 ac{c.x - a.x, c.y - a.y};
    for (const Vec2 p : region) {
        const Vec2 ap{p.x - a.x, p.y - a.y};
        // The two numbers are the shares of b and c at the point; a's share is the rest. With a =
        // (0,0), b = (4,0), c = (0,4) and p = (1,1) they are 4/16 = 0.25 each, leaving 0.5 for a.
        // The signed det makes them come out right for clockwise triangles too.
        out.push_back({p, (ap.x * ac.y - ap.y * ac.x) / det, (ab.x * ap.y - ab.y * ap.x) / det});
    }
}

// In a convex polygon the four corners decide for the whole rectangle. Corners on an edge count as
// inside, and an empty polygon contains nothing.
bool polygonContains(const ConvexPolygon& polygon, Rect rect) {
    const Vec2 corners[4] = {{rect.minX(), rect.minY()},
                             {rect.maxX(), rect.minY()},
                             {rect.maxX(), rect.maxY()},
                             {rect.minX(), rect.maxY()}};
    for (std::size_t e = 0; e < polygon.size(); ++e) {
        const Vec2 from = polygon[e];
        const Vec2 to = polygon[(e + 1) % polygon.size()];
        for (const Vec2 corner : corners) {
            if (cross(from, to, corner) < 0) {
                return false;
            }
        }
    }
    return !polygon.empty();
}

Rect polygonBounds(const ConvexPolygon& polygon) {
    if (polygon.empty()) {
        return {};
    }
    // Starts from a real corner, so polygons wholly at negative coordinates get correct bounds.
    Vec2 low = polygon.front();
    Vec2 high = polygon.front();
    for (const Vec2 p : polygon) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

// The comparisons are strict, so rectangles that merely share an edge, such as 0 to 10 and 10 to
// 20, do not overlap.
bool rectsOverlap(Rect a, Rect b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace engine::gl
