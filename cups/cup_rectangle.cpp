/*
 * Builds the straight-walled glass from a clipped drink layer and an outlined glass body, then
 * moves both for each pour tick. Points are measured from the inner bottom right corner, so the
 * interior runs from x = -width_ to 0. initDrink and initOutline create the nodes that reset,
 * drainLiquid and the opacity setters use without a check, so both must have succeeded first. Tilt
 * figures come from geometry_: drainBySwap stores the area that remains and passes the frame on to
 * drainLiquid.
 */
#include "cups/cup_rectangle.h"

#include "cups/glass_parts.h"
#include "cups/placement.h"

namespace {

constexpr engine::Rect kSideInsets{{0, 10}, {14, 30}};
constexpr engine::Rect kTopInsets{{10, 0}, {30, 5}};
constexpr engine::Rect kBottomInsets{{30, 0}, {40, 40}};

}  // namespace

CupRectangle* CupRectangle::create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                   bool easyLines, bool skipHint, int cupType) {
    return engine::create<CupRectangle>(width, height, drink, hasLines, easyLines, skipHint,
                                        cupType);
}

CupRectangle* CupRectangle::create(int width, int height, zubrel::Drink* drink, int redLine,
                                   bool skipHint) {
    return engine::create<CupRectangle>(width, height, drink, redLine, skipHint);
}

// The base class hint has to succeed before the red line is added; a failure of either step is
// returned.
bool CupRectangle::addSuccessHint(bool skipHint) {
    if (!Cup::addSuccessHint(skipHint)) {
        return false;
    }
    return cups::addRedLine(*this, cups::rectangleRedLine(width_, redLine_));
}

bool CupRectangle::initDrink() {
    drinkStencil_ = engine::LayerColor::create({255, 255, 255, 255}, width_, height_);
    glass_.drinkClip = engine::ClippingNode::create(drinkStencil_);
    glass_.drinkLayer = engine::LayerColor::create(drinkColor(), width_ + height_, height_);
    if (!drinkStencil_ || !glass_.drinkClip || !glass_.drinkLayer) {
        return false;
    }
    drinkStencil_->setAnchorPoint({1, 0});
    drinkStencil_->setPosition(0, 0);
    glass_.drinkClip->setAlphaThreshold(1);
    // Wider than the interior by its height, so it still fills the interior tilted clockwise.
    glass_.drinkLayer->setAnchorPoint({width_ / (width_ + height_), 0});
    // A 210 by 370 cup gets a layer 580 wide, with 210 of it left of x = 0 and 370 right of it.
    // Starting one height down puts the surface at y = 0, so an empty cup shows no drink until the
    // layer is raised.
    glass_.drinkLayer->setPosition(0, -height_);
    if (cupType_ == cups::kCupTypeBarrier) {
        glass_.drinkLayer->setOpacity(cups::kDrinkOverBarrierOpacity);
    }
    glass_.drinkClip->addChild(glass_.drinkLayer);
    addChild(glass_.drinkClip);
    return true;
}

bool CupRectangle::initOutline() {
    using cups::kFrameSize;
    engine::Node* outline = engine::Node::create();
    // The walls stand outside the interior, and being 2 taller and starting at -1 they overlap the
    // rim and base pieces by one point. Those two are 28 wider than the interior to cover the 14
    // of each wall.
    engine::Node* pieces[] = {
        cups::nineSlice("cup_rec_side.png", kSideInsets, {kFrameSize, height_ + 2}, {1, 0},
                        {-width_, -1}),
        cups::nineSlice("cup_rec_side.png", kSideInsets, {kFrameSize, height_ + 2}, {0, 0},
                        {0, -1}),
        cups::nineSlice("cup_rec_top.png", kTopInsets, {width_ + 28, kFrameSize}, {1, 0},
                        {14, height_}),
        cups::nineSlice("cup_rec_bottom.png", kBottomInsets, {width_ + 28, kFrameSize}, {1, 1},
                        {14, 0}),
    };
    for (engine::Node* piece : pieces) {
        if (!piece) {
            return false;
        }
        outline->addChild(piece);
    }
    const cups::GlassBody glass =
        cups::renderGlass(outline, {width_ + 14, 40}, {width_ + 28, height_ + 45}, 14);
    engine::LayerColor* tint = engine::LayerColor::create({255, 255, 255, 50}, width_, height_);
    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("cup_highlight.png");
    if (!glass.clip || !tint || !highlight) {
        return false;
    }
    // The nodes are stored only once all of them exist, so a failure above leaves glass_ without
    // half of a glass.
    glass_.outline = outline;
    glass_.glassClip = glass.clip;
    glass_.glassLayer = glass.glassLayer;
    tint->setAnchorPoint({1, 0});
    tint->setPosition(0, 0);
    highlight->setScale(width_ / 210, height_ / 200);
    highlight->setAnchorPoint({0, 1});
    // The picture hangs from the rim, a quarter of the width in from the left wall: x = -157.5 for
    // a width of 210.
    highlight->setPosition(0.25F * width_ - width_, height_);

    glass_.container = cups::glassContainer(glass, {tint, highlight});
    addChild(glass_.container);
    return true;
}

float CupRectangle::rimOverhang() const {
    return 14;
}

// Restores the upright, empty look and drops the pour shift from the position. The stored areas
// are not changed here.
void CupRectangle::reset() {
    glass_.drinkClip->setVisible(true);
    glass_.container->setRotation(0);
    drinkStencil_->setRotation(0);
    glass_.drinkLayer->setPosition(0, -height_);
    setPosition(initPosition_);
}

float CupRectangle::computeThresholdAngle() {
    return geometry_->computeThresholdAngle(areaTotal_);
}

float CupRectangle::computeTArea(float angle) const {
    return geometry_->computeTArea(angle);
}

float CupRectangle::computePArea(float angle) const {
    return geometry_->computePArea(angle);
}

// The geometry gets the full areaTotal_ on each call, not what the last tick left, so areaTotal_
// must stay unchanged during a pour.
float CupRectangle::drainBySwap(float angle) {
    const cups::TiltFrame frame = geometry_->drainBySwap(angle, areaTotal_);
    areaRemain_ = frame.areaRemain;
    drainLiquid(frame);
    return frame.poured;
}

// The stencil turns with the glass while the drink layer only moves up or down, which keeps the
// surface level in a tilted cup. The position is rebuilt from initPosition_ each time, so shifts
// do not add up over ticks.
void CupRectangle::drainLiquid(const cups::TiltFrame& frame) {
    glass_.drinkClip->setVisible(frame.drinkVisible);
    glass_.container->setRotation(frame.rotation);
    drinkStencil_->setRotation(frame.rotation);
    glass_.drinkLayer->setPositionY(frame.drinkLayerY);
    setPosition(initPosition_ + swapPosShift_ + frame.shift);
}

// Only the drink and its spill change; the glass layer keeps its own opacity, which resetCupColor
// sets.
void CupRectangle::setCupOpacity(uint8_t opacity) {
    drinkStencil_->setOpacity(opacity);
    glass_.drinkLayer->setOpacity(opacity);
    glass_.spill.setOpacity(opacity);
}

void CupRectangle::cupFadeOut(float /*duration*/) {}

void CupRectangle::showCup(bool /*visible*/) {}

void CupRectangle::resetCupColor() {
    glass_.glassLayer->setOpacity(cups::kGlassOpacity);
}
