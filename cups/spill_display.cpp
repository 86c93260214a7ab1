/*
 * Builds and drives the pictures of drink running over a rim. build makes a clip, whose stencil is
 * the spill picture and whose content is the drink's colour, and two hidden bulges; show then
 * reveals a bulge and moves the stencil, so the coloured area itself stays put. The cup's node
 * holds the pieces, and the pointers kept here are plain ones, so they must not be used once the
 * cup has let its children go. They are set all together or not at all, which is why clip_ alone
 * tells whether anything is built.
 */
#include "cups/spill_display.h"

#include "cups/glass_parts.h"

namespace cups {

namespace {

engine::Sprite* bulge(const char* frame, float scaleX, engine::Vec2 position,
                      engine::Color4B color) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setColor({color.r, color.g, color.b});
        sprite->setOpacity(color.a);
        sprite->setScaleX(scaleX);
        // Anchored at its bottom-right corner, so the horizontal scale stretches the picture
        // leftwards: 180 wide at scale 0.5 covers the 90 points left of `position`.
        sprite->setAnchorPoint({1, 0});
        sprite->setPosition(position);
        sprite->setVisible(false);
    }
    return sprite;
}

// The drink seen through the spill picture: the glass's shape, or the layout's rectangle.
engine::Node* spillDrink(const SpillLayout& layout, engine::Color4B color) {
    // An empty silhouette means the plain rectangle. A polygon's points are used as they are, so
    // layerSize and layerPosition do not matter for it.
    if (layout.silhouette.empty()) {
        engine::LayerColor* layer =
            engine::LayerColor::create(color, layout.layerSize.width, layout.layerSize.height);
        if (layer) {
            layer->setAnchorPoint({1, 0});
            layer->setPosition(layout.layerPosition);
        }
        return layer;
    }
    engine::DrawNode* shape = engine::DrawNode::create();
    if (shape) {
        const engine::Color4F fill = engine::Color4F::from(color);
        shape->drawPolygon(layout.silhouette.data(), static_cast<int>(layout.silhouette.size()),
                           fill, 0, fill);
    }
    return shape;
}

}  // namespace

bool SpillDisplay::build(engine::Node* cup, const SpillLayout& layout, int spillPicture,
                         engine::Color4B color) {
    engine::Sprite* stencil =
        engine::Sprite::createWithSpriteFrameName(spillPictureFrame(spillPicture));
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    engine::Node* layer = spillDrink(layout, color);
    engine::Sprite* big = bulge(kBigBulgeFrame, layout.bulgeScaleX, layout.bigBulgePosition, color);
    engine::Sprite* small =
        bulge(kSmallBulgeFrame, layout.bulgeScaleX, layout.smallBulgePosition, color);
    // Tested before remove(), so a failed build leaves the earlier pieces in place and working.
    if (!clip || !layer || !big || !small) {
        return false;
    }
    remove();
    stencil->setScale(layout.stencilScale.x, layout.stencilScale.y);
    stencil->setAnchorPoint({1, 0});
    stencil->setPosition(layout.stencilPosition);
    clip->setAlphaThreshold(kGlassAlphaThreshold);
    clip->addChild(layer);
    cup->addChild(clip);
    cup->addChild(big);
    cup->addChild(small);
    // Stored only after remove(), which resets every member and would wipe them.
    stencil_ = stencil;
    layer_ = layer;
    clip_ = clip;
    bigBulge_ = big;
    smallBulge_ = small;
    return true;
}

void SpillDisplay::show(const SpillState& state) {
    if (!clip_) {
        return;
    }
    switch (state.bulge) {
        case Bulge::Big:
            bigBulge_->setVisible(true);
            smallBulge_->setVisible(false);
            // Only y follows the pour; x stays where build put it.
            stencil_->setPositionY(state.spillY);
            break;
        case Bulge::Small:
            smallBulge_->setVisible(true);
            break;
        case Bulge::None:
            break;
    }
}

void SpillDisplay::setOpacity(uint8_t opacity) {
    if (!clip_) {
        return;
    }
    // The clip is left out, since its stencil and layer are set one by one. The casts give the
    // list a single element type.
    for (engine::Node* piece :
         {static_cast<engine::Node*>(stencil_), static_cast<engine::Node*>(layer_),
          static_cast<engine::Node*>(bigBulge_), static_cast<engine::Node*>(smallBulge_)}) {
        piece->setOpacity(opacity);
    }
}

void SpillDisplay::remove() {
    // The stencil and the layer are not listed because they belong to the clip and leave the cup
    // with it. Before the first build the pointers are null and are skipped.
    for (engine::Node* piece :
         {static_cast<engine::Node*>(clip_), static_cast<engine::Node*>(bigBulge_),
          static_cast<engine::Node*>(smallBulge_)}) {
        if (piece) {
            piece->removeFromParent();
        }
    }
    *this = {};
}

}  // namespace cups
