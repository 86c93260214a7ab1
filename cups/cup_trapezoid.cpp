/*
 * Builds a glass with leaning walls from drawn polygons and one sliced base picture, and clips the
 * drink to its interior. The slanted points are derived from geometry_->topExtra(), the lean at
 * the rim, so geometry_ must exist before the pictures, the overhang or the silhouette are asked
 * for. Points are measured from the inner bottom right corner, with the left foot at x = -width_.
 * reset relies on the drink layer made by initDrink.
 */
#include "cups/cup_trapezoid.h"

#include "cups/glass_parts.h"
#include "cups/placement.h"

namespace {

constexpr engine::Rect kBottomInsets{{30, 0}, {40, 40}};
// How far the 5-point rim leans out with the walls (0.213 x 5).
constexpr float kRimLean = 1.065F;
constexpr engine::Color4F kOutlineColor{1, 1, 1, 0.7F};
constexpr float kOutlineBorder = 0.5F;

}  // namespace

CupTrapezoid* CupTrapezoid::create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                   bool easyLines, bool skipHint, int cupType) {
    return engine::create<CupTrapezoid>(width, height, drink, hasLines, easyLines, skipHint,
                                        cupType);
}

CupTrapezoid* CupTrapezoid::create(int width, int height, zubrel::Drink* drink, int redLine,
                                   bool skipHint) {
    return engine::create<CupTrapezoid>(width, height, drink, redLine, skipHint);
}

bool CupTrapezoid::addSuccessHint(bool skipHint) {
    if (!Cup::addSuccessHint(skipHint)) {
        return false;
    }
    return cups::addRedLine(*this, cups::trapezoidRedLine(width_, redLine_));
}

bool CupTrapezoid::initDrink() {
    drinkStencil_ = engine::DrawNode::create();
    // Without a stencil the clip stays null, so the one check below covers both.
    glass_.drinkClip = drinkStencil_ ? engine::ClippingNode::create(drinkStencil_) : nullptr;
    const float extra = geometry_->topExtra();
    // The layer has to span the rim, the widest part. With width 210 and a lean of 42.6 (height
    // 200) it is 295.2 wide, and its anchor at 252.6 / 295.2 makes it reach from x = -252.6 to
    // 42.6.
    const float topWidth = width_ + 2 * extra;
    glass_.drinkLayer = engine::LayerColor::create(drinkColor(), topWidth, height_);
    if (!glass_.drinkClip || !glass_.drinkLayer) {
        return false;
    }
    const engine::Vec2 interior[] = {
        {-width_, 0}, {-width_ - extra, height_}, {extra, height_}, {0, 0}};
    drinkStencil_->drawPolygon(interior, 4, {1, 1, 1, 1}, 0, {1, 1, 1, 1});
    glass_.drinkClip->setAlphaThreshold(1);
    glass_.drinkLayer->setAnchorPoint({(width_ + extra) / topWidth, 0});
    // The surface starts one point under the interior's bottom, so no drink shows in an empty
    // glass. reset must use the same position.
    glass_.drinkLayer->setPosition(0, -1 - height_);
    if (cupType_ == cups::kCupTypeBarrier) {
        glass_.drinkLayer->setOpacity(cups::kDrinkOverBarrierOpacity);
    }
    glass_.drinkClip->addChild(glass_.drinkLayer);
    addChild(glass_.drinkClip);
    return true;
}

bool CupTrapezoid::initOutline() {
    const float w = width_;
    const float h = height_;
    const float e = geometry_->topExtra();
    engine::DrawNode* walls = engine::DrawNode::create();
    // The base's top edge is at y = 1, one point over the feet of the walls, so the two overlap.
    engine::Scale9Sprite* base = cups::nineSlice("cup_tra_bottom.png", kBottomInsets,
                                                 {w + 28, cups::kFrameSize}, {1, 1}, {14, 1});
    if (!walls || !base) {
        return false;
    }
    // Inner and outer faces have the same lean, so each wall is 14 wide, measured horizontally, at
    // every height.
    const engine::Vec2 leftWall[] = {{-w, 0}, {-w - 14, 0}, {-w - e - 14, h}, {-w - e, h}};
    const engine::Vec2 rightWall[] = {{14, 0}, {0, 0}, {e, h}, {e + 14, h}};
    const engine::Vec2 rim[] = {
        {e + 14, h}, {-w - e - 14, h}, {-w - e - 14 - kRimLean, h + 5}, {e + 14 + kRimLean, h + 5}};
    for (const engine::Vec2* piece : {leftWall, rightWall, rim}) {
        walls->drawPolygon(piece, 4, kOutlineColor, kOutlineBorder, kOutlineColor);
    }
    engine::Node* outline = engine::Node::create();
    outline->addChild(walls);
    outline->addChild(base);

    // The reach past the interior's foot on each side: lean, wall and rim. A lean of 42.6 gives
    // 57.665, so a 210 wide glass needs 325.33 in all.
    const float half = e + 14 + kRimLean;
    const cups::GlassBody glass =
        cups::renderGlass(outline, {half + w, 40}, {2 * half + w, h + 45}, half);
    engine::DrawNode* tint = engine::DrawNode::create();
    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("cup_highlight.png");
    if (!glass.clip || !tint || !highlight) {
        return false;
    }
    glass_.outline = outline;
    glass_.glassClip = glass.clip;
    glass_.glassLayer = glass.glassLayer;
    const engine::Vec2 interior[] = {{0, 0}, {-w, 0}, {-w - e, h}, {e, h}};
    tint->drawPolygon(interior, 4, {1, 1, 1, 0.2F}, 0, {1, 1, 1, 0.2F});
    // The highlight keeps its own size at 210 by 200 and is stretched in proportion otherwise. It
    // starts above the left foot, not at the leaning rim corner.
    highlight->setScale(w / 210, h / 200);
    highlight->setAnchorPoint({0, 1});
    highlight->setPosition(-w, h);

    glass_.container = cups::glassContainer(glass, {tint, highlight});
    addChild(glass_.container);
    return true;
}

// Lean plus wall thickness; the further 1.065 of the rim piece is not counted.
float CupTrapezoid::rimOverhang() const {
    return geometry_->topExtra() + 14;
}

std::vector<engine::Vec2> CupTrapezoid::spillSilhouette() const {
    // The walls' outer faces from the foot to just over the rim.
    const float e = geometry_->topExtra();
    // The corners run counterclockwise from the lower right, as in the goblet's silhouette.
    return {{14, -5},
            {e + 14 + kRimLean, height_ + 5},
            {-width_ - e - 14 - kRimLean, height_ + 5},
            {-width_ - 14, -5}};
}

void CupTrapezoid::reset() {
    glass_.drinkLayer->setPosition(0, -1 - height_);
}

// Accepts the touch while filling is enabled but starts no hold, sound or tick.
bool CupTrapezoid::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return touchFill_.enabled();
}
