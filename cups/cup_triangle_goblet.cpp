/*
 * Draws the V-shaped bowl above a stem and leaves the fill and overflow calculations to geometry_.
 * Heights in the drawing start at the foot of the stem, so cupHeight_ is added to each bowl
 * height, while x runs from -2 halfWidth_ at the left rim to 0 at the right. buildGeometry must
 * run before fillFrame, resultLevel and planOverflow, which use geometry_ without a check.
 */
#include "cups/cup_triangle_goblet.h"

#include "cups/cup_lines.h"
#include "cups/placement.h"

namespace {

constexpr engine::Color4F kOutlineColor{1, 1, 1, 0.7F};

}  // namespace

CupTriangleGoblet* CupTriangleGoblet::create(int width, int height, int cupHeight,
                                             zubrel::Drink* drink, bool hasLines, bool easyLines,
                                             bool skipHint) {
    return engine::create<CupTriangleGoblet>(width, height, cupHeight, drink, hasLines, easyLines,
                                             skipHint);
}

CupTriangleGoblet* CupTriangleGoblet::create(int width, int height, int cupHeight,
                                             zubrel::Drink* drink, int redLine, bool skipHint) {
    return engine::create<CupTriangleGoblet>(width, height, cupHeight, drink, redLine, skipHint);
}

bool CupTriangleGoblet::init(int width, int height, int cupHeight, zubrel::Drink* drink,
                             int redLine, bool skipHint) {
    return initReplayed(width, height, cupHeight, drink, static_cast<float>(redLine), skipHint);
}

void CupTriangleGoblet::computeLinesPos(bool easyLines) {
    // Lines count from the top of the stem, and no barrier can push the rim up. With height 200, a
    // rim draw of 2 gives 120, and easy lines then put the red line at 45.
    const cups::CupLines lines = cups::drawStraightLines(height_, easyLines, nullptr);
    rimLine_ = lines.rimLine;
    redLine_ = lines.redLine;
}

bool CupTriangleGoblet::initDrink() {
    const float top = cupHeight_ + height_;
    engine::DrawNode* stencil = engine::DrawNode::create();
    if (!stencil) {
        return false;
    }
    // The stencil follows the inner faces, 7 in from the wall centres. Moving in by 7 lifts the
    // apex by 7 times the wall's slope, 2 height / width: 10 points for a 280 wide, 200 high bowl.
    stencil->drawTriangle({-7, top}, {7 - width_, top},
                          {-halfWidth_, cupHeight_ + 14 * height_ / width_}, {1, 1, 1, 1});
    return addDrink(stencil, {width_, height_}, {0, cupHeight_ - height_ - 1});
}

bool CupTriangleGoblet::initOutline() {
    const float hw = halfWidth_;
    const float base = cupHeight_;
    const float top = cupHeight_ + height_;
    engine::DrawNode* walls = engine::DrawNode::create();
    engine::DrawNode* tint = engine::DrawNode::create();
    if (!walls || !tint) {
        return false;
    }
    // Each wall reaches 7 to either side of its centre line, and both share the same 14 wide foot
    // at the apex.
    const engine::Vec2 leftWall[] = {
        {7 - hw, base}, {-hw - 7, base}, {-2 * hw - 7, top}, {-2 * hw + 7, top}};
    const engine::Vec2 rightWall[] = {{7 - hw, base}, {-hw - 7, base}, {-7, top}, {7, top}};
    walls->drawPolygon(leftWall, 4, kOutlineColor, 0, kOutlineColor);
    walls->drawPolygon(rightWall, 4, kOutlineColor, 0, kOutlineColor);
    // The tint runs to the wall centres, so it leaves no gap along the inner faces.
    tint->drawTriangle({-hw, base}, {-2 * hw, top}, {0, top}, {1, 1, 1, 0.2F});
    engine::Node* outline = engine::Node::create();
    outline->addChild(walls);
    const cups::Placement line = cups::gobletRedLine(hw, height_, redLine_, cupHeight_);
    // The red line is added only after the glass has been added successfully.
    return addGlass(outline, tint) && addRedLine(line.size, line.position);
}

std::vector<engine::Vec2> CupTriangleGoblet::spillSilhouette() const {
    const float hw = halfWidth_;
    // The outline ends 5 above the rim and stops at the top of the stem, which is left out.
    const float top = cupHeight_ + height_ + 5;
    return {{7, top}, {-2 * hw - 7, top}, {-hw - 7, cupHeight_}, {7 - hw, cupHeight_}};
}

void CupTriangleGoblet::buildGeometry() {
    geometry_.emplace(static_cast<int>(width_), height_, cupHeight_);
    // The maximum area is read from the new geometry, so this has to follow the emplace.
    setAreaTotalMax(geometry_->areaTotalMax());
}

cups::FillFrame CupTriangleGoblet::fillFrame(float area, float time) const {
    // The frame depends on overflow_ as well as on area and time, so a plan has to be in place
    // before an overflowing fill is drawn.
    return geometry_->fillBySwap(area, time, overflow_);
}

float CupTriangleGoblet::resultLevel(float area) const {
    return geometry_->computeResultLevel(area);
}

cups::OverflowPlan CupTriangleGoblet::planOverflow(float sourceArea, float duration) const {
    return geometry_->initOverflow(sourceArea, duration);
}
