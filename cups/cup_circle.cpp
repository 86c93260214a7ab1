/*
 * Draws a round-bottomed bowl on a stem and passes its fill questions to a geometry object. The
 * drink shows through a stencil shaped like the interior, and the outline joins two straight walls
 * to a half ring. Stencil, ring and spill shape share one centre, at x = -r and y = cupHeight + r
 * + 7, so a change to one must be made to all. buildGeometry has to run before the fill, verdict
 * and overflow methods, which all read the object it creates. Ring meshes are shared between
 * glasses of equal radius.
 */
#include "cups/cup_circle.h"

#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "cups/cup_lines.h"
#include "cups/glass_parts.h"
#include "cups/placement.h"

namespace {

constexpr engine::Rect kSideInsets{{0, 10}, {14, 30}};
constexpr engine::Color4F kOutlineColor{1, 1, 1, 0.7F};
constexpr float kOutlineBorder = 0.5F;
// Arc points of the drink's half disc: angles 0, 0.01 ... 3.15 rad.
constexpr int kDiscSteps = 315;
// Quadrilaterals of the outline's half ring: angle steps of 0.001 rad.
constexpr int kRingSteps = 3141;

// Ring meshes kept for this many radii (a round has a handful of bowl widths).
constexpr std::size_t kKeptRings = 8;

// The outline's half ring of radius r about its centre. Its bordered quads cost a hundred
// times the rest of a glass to build, so each radius is built once and copied after.
std::span<const engine::NodeMesh> ringMeshes(float r) {
    // The returned span points into this list and is valid only until its entry is evicted, so
    // callers must use it at once.
    static std::vector<std::pair<float, std::vector<engine::NodeMesh>>> built;
    for (const auto& [radius, meshes] : built) {
        // Exact comparison is enough: a radius that differs by rounding only costs another build.
        if (radius == r) {
            return meshes;
        }
    }
    engine::RefPtr<engine::DrawNode> ring = engine::DrawNode::create();
    auto at = [](float radius, int step) {
        const float t = static_cast<float>(step) * 0.001F;
        // Step 0 is the left end (-radius, 0), and the negated sine carries the arc down through
        // the bottom to the right end.
        return engine::Vec2{-radius * std::cos(t), -radius * std::sin(t)};
    };
    for (int i = 0; i < kRingSteps; ++i) {
        // Each quad spans the wall's full thickness of 14: for r = 100, from 93 to 107.
        const engine::Vec2 quad[] = {at(r - 7, i), at(r + 7, i), at(r + 7, i + 1),
                                     at(r - 7, i + 1)};
        ring->drawPolygon(quad, 4, kOutlineColor, kOutlineBorder, kOutlineColor);
    }
    // The entry built first goes, however recently it was used, and it goes before the new one is
    // added, so there are never more than eight.
    if (built.size() == kKeptRings) {
        built.erase(built.begin());
    }
    const std::span<const engine::NodeMesh> meshes = ring->getMeshes();
    // The meshes are copied because the ring node is released when this function returns.
    built.emplace_back(r, std::vector<engine::NodeMesh>(meshes.begin(), meshes.end()));
    return built.back().second;
}

}  // namespace

CupCircle* CupCircle::create(int width, int height, int cupHeight, zubrel::Drink* drink,
                             bool hasLines, bool easyLines, bool skipHint) {
    return engine::create<CupCircle>(width, height, cupHeight, drink, hasLines, easyLines,
                                     skipHint);
}

CupCircle* CupCircle::create(int width, int height, int cupHeight, zubrel::Drink* drink,
                             float redLine, bool skipHint) {
    return engine::create<CupCircle>(width, height, cupHeight, drink, redLine, skipHint);
}

bool CupCircle::init(int width, int height, int cupHeight, zubrel::Drink* drink, float redLine,
                     bool skipHint) {
    return initReplayed(width, height, cupHeight, drink, redLine, skipHint);
}

void CupCircle::computeLinesPos(bool easyLines) {
    const cups::CupLines lines = cups::drawBowlLines(height_, halfWidth_, easyLines);
    rimLine_ = lines.rimLine;
    redLine_ = lines.redLine;
}

bool CupCircle::initDrink() {
    const float r = halfWidth_;
    const float inner = r - 7;
    const engine::Vec2 centre{-r, cupHeight_ + r + 7};
    engine::DrawNode* stencil = engine::DrawNode::create();
    if (!stencil) {
        return false;
    }
    const engine::Color4F white{1, 1, 1, 1};
    // For r = 100, a stem of 80 and a height of 300 this covers x -193 to -7 and y 180 to 380. It
    // starts 7 below the disc's centre, so the two shapes overlap.
    stencil->drawSolidRect({-2 * r + 7, cupHeight_ + r}, {-7, cupHeight_ + height_}, white);
    // The fan's apex is 14 left of the centre but still on the diameter, so the triangles cover
    // the whole half disc.
    const engine::Vec2 fan{-r - 14, centre.y};
    engine::Vec2 previous{centre.x - inner, centre.y};
    for (int i = 1; i <= kDiscSteps; ++i) {
        // The last angle, 3.15, is just past pi, so the fan reaches the right end of the diameter.
        const float t = static_cast<float>(i) * 0.01F;
        const engine::Vec2 point{centre.x - inner * std::cos(t), centre.y - inner * std::sin(t)};
        stencil->drawTriangle(fan, previous, point, white);
        previous = point;
    }
    // The layer is as wide as the interior and starts one glass height below the top of the stem:
    // a stem of 80 and a height of 300 give y = -220.
    return addDrink(stencil, {width_ - 14, height_}, {-7, cupHeight_ - height_});
}

bool CupCircle::initOutline() {
    using cups::kFrameSize;
    const float r = halfWidth_;
    // The walls are placed at this height and are height - r tall, so measured upwards they end at
    // cupHeight + height.
    const float wallTop = cupHeight_ + r;
    engine::Node* outline = engine::Node::create();
    engine::Scale9Sprite* left = cups::nineSlice(
        "cup_rec_side.png", kSideInsets, {kFrameSize, height_ - r}, {0, 0}, {-2 * r - 7, wallTop});
    engine::Scale9Sprite* right = cups::nineSlice("cup_rec_side.png", kSideInsets,
                                                  {kFrameSize, height_ - r}, {0, 0}, {-7, wallTop});
    engine::DrawNode* ring = engine::DrawNode::create();
    if (!left || !right || !ring) {
        return false;
    }
    // Shapes a bot never draws are never built.
    ring->addShapesWhenDrawn([r](engine::DrawNode& node) { node.addMeshes(ringMeshes(r)); });
    // The meshes are built about the origin and the node carries the offset, so one cached ring
    // fits any stem height.
    ring->setPosition(-r, cupHeight_ + r + 7);
    outline->addChild(left);
    outline->addChild(right);
    outline->addChild(ring);
    // This reads redLine_, so the lines must be settled before the outline is built.
    const cups::Placement line = cups::circleRedLine(r, redLine_, cupHeight_);
    return addGlass(outline, nullptr) && addRedLine(line.size, line.position);
}

std::vector<engine::Vec2> CupCircle::spillSilhouette() const {
    // Straight outer walls, then the outer half ring round the bowl's centre.
    constexpr int kArcSteps = 24;
    const float r = halfWidth_;
    const float outer = r + 7;
    const engine::Vec2 centre{-r, cupHeight_ + r + 7};
    const float top = cupHeight_ + height_ + 5;
    // The outline runs from top left to top right, then along the arc from angle 0 to -pi. The arc
    // starts at x = 7 and ends at x = -2r - 7, directly below the two corners, which keeps both
    // walls vertical. Its lowest point, at i = 12, lies at cupHeight, the top of the stem.
    std::vector<engine::Vec2> shape{{-2 * r - 7, top}, {7, top}};
    for (int i = 0; i <= kArcSteps; ++i) {
        const float angle = -std::numbers::pi_v<float> * static_cast<float>(i) / kArcSteps;
        shape.push_back({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)});
    }
    return shape;
}

void CupCircle::buildGeometry() {
    // The geometry takes the height as it is now, so a later change to height_ needs another call,
    // which also renews the capacity.
    geometry_.emplace(static_cast<int>(width_), height_, cupHeight_);
    setAreaTotalMax(geometry_->areaTotalMax());
}

cups::FillFrame CupCircle::fillFrame(float area, float time) const {
    // overflow_ matters only when area is over capacity; below that the frame has no spill.
    return geometry_->fillBySwap(area, time, overflow_);
}

float CupCircle::resultLevel(float area) const {
    return geometry_->computeResultLevel(area);
}

cups::OverflowPlan CupCircle::planOverflow(float sourceArea, float duration) const {
    return geometry_->initOverflow(sourceArea, duration);
}
