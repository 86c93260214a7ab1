/*
 * Builds and drives a glass on a stem. An initialiser settles the rim height and the lines first,
 * then makes the hint, drink and outline, and builds the geometry last. For a pour, initOverflow
 * lays out the spill, fillBySwap draws each frame the shape works out, and computeResult judges
 * the final area. Levels count from the top of the stem, so pieces placed by a level add
 * cupHeight_. The drink layer made by addDrink must exist before reset or fillBySwap runs.
 */
#include "cups/stemmed_cup.h"

#include "cups/glass_parts.h"
#include "engine/base/log.h"

namespace {

constexpr engine::Rect kSideInsets{{0, 10}, {14, 30}};
constexpr engine::Rect kTopInsets{{10, 0}, {30, 5}};
constexpr engine::Color4F kOutlineColor{1, 1, 1, 0.7F};

}  // namespace

bool StemmedCup::init(int width, int height, int cupHeight, zubrel::Drink* drink, bool hasLines,
                      bool easyLines, bool skipHint) {
    if (!Cup::init(width, height, drink, hasLines, easyLines, skipHint)) {
        return false;
    }
    // The division is on integers, so a width of 75 gives 37 and not 37.5.
    halfWidth_ = static_cast<float>(width / 2);
    cupHeight_ = static_cast<float>(cupHeight);
    if (hasLines_) {
        // The lines come before the hint, which is placed by redLine_.
        computeLinesPos(easyLines);
        if (!addSuccessHint(skipHint)) {
            return false;
        }
        // From here height_ means the rim line, so the drink, outline and geometry made below all
        // end there.
        height_ = rimLine_;
    }
    if (!initDrink() || !initOutline()) {
        return false;
    }
    buildGeometry();
    return true;
}

bool StemmedCup::initReplayed(int width, int height, int cupHeight, zubrel::Drink* drink,
                              float redLine, bool skipHint) {
    if (!Cup::init(width, height, drink, static_cast<int>(redLine), skipHint)) {
        return false;
    }
    halfWidth_ = static_cast<float>(width / 2);
    cupHeight_ = static_cast<float>(cupHeight);
    // The base initialiser was handed the red line cut to an integer, 120 for a recorded 120.75,
    // so the exact value is put back before the hint is placed by it.
    redLine_ = redLine;
    height_ = rimLine_;
    if (!addSuccessHint(skipHint) || !initDrink() || !initOutline()) {
        return false;
    }
    buildGeometry();
    return true;
}

bool StemmedCup::addSuccessHint(bool skipHint) {
    if (skipHint) {
        return true;
    }
    // Unnamed, so hideRedLine leaves the hint of a glass on a stem alone.
    engine::Node* hint = buildSuccessHint(redLine_ + cupHeight_);
    if (!hint) {
        return false;
    }
    addChild(hint, 1);
    successHint_ = hint;
    return true;
}

float StemmedCup::getCupHeight() const {
    return cupHeight_;
}

bool StemmedCup::addDrink(engine::DrawNode* stencil, engine::Size layerSize,
                          engine::Vec2 layerPosition) {
    drinkStencil_ = stencil;
    // A null stencil becomes a null clip, which the check below turns into a failure.
    glass_.drinkClip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    glass_.drinkLayer = engine::LayerColor::create(drinkColor(), layerSize.width, layerSize.height);
    if (!glass_.drinkClip || !glass_.drinkLayer) {
        return false;
    }
    glass_.drinkClip->setAlphaThreshold(1);
    glass_.drinkLayer->setAnchorPoint({1, 0});
    glass_.drinkLayer->setPosition(layerPosition);
    // Kept because reset sets both coordinates, while fillBySwap moves just the height.
    drinkLayerX_ = layerPosition.x;
    glass_.drinkClip->addChild(glass_.drinkLayer, 2);
    addChild(glass_.drinkClip);
    return true;
}

bool StemmedCup::addGlass(engine::Node* outline, engine::DrawNode* tint) {
    using cups::kFrameSize;
    const float w = width_;
    const float hw = halfWidth_;
    engine::Scale9Sprite* rim = cups::nineSlice("cup_rec_top.png", kTopInsets, {w + 14, kFrameSize},
                                                {1, 0}, {7, height_ + cupHeight_});
    engine::Scale9Sprite* stem = cups::nineSlice("cup_rec_side.png", kSideInsets,
                                                 {kFrameSize, cupHeight_}, {0, 0}, {-hw - 7, 0});
    engine::DrawNode* foot = engine::DrawNode::create();
    if (!rim || !stem || !foot) {
        return false;
    }
    // The foot is centred under the middle of the bowl: for a width of 200 its base runs from x =
    // -160 to -40 at y = -40, and its tip at (-100, 5) overlaps the stem, which starts at y = 0.
    foot->drawTriangle({-hw - 0.3F * w, -40}, {0.3F * w - hw, -40}, {-hw, 5}, kOutlineColor);
    outline->addChild(rim);
    outline->addChild(stem);
    outline->addChild(foot);

    // Rim, stem and foot must be in the outline by now, since it is the outline that gets
    // rendered.
    const cups::GlassBody glass =
        cups::renderGlass(outline, {w + 14, 40}, {w + 28, cupHeight_ + height_ + 55}, 14);
    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("cup_highlight.png");
    if (!glass.clip || !highlight) {
        return false;
    }
    glass_.outline = outline;
    glass_.glassClip = glass.clip;
    glass_.glassLayer = glass.glassLayer;
    highlight->setScale(w / 210, height_ / 200);
    highlight->setAnchorPoint({0, 1});
    // The top left corner goes level with the rim, midway between the left wall and the middle: x
    // = -150 for a half width of 100.
    highlight->setPosition(-1.5F * hw, cupHeight_ + height_);

    glass_.container = cups::glassContainer(glass, {tint, highlight});
    addChild(glass_.container);
    return true;
}

bool StemmedCup::addRedLine(engine::Size size, engine::Vec2 position) {
    return cups::addRedLine(*this, {size, {0, 0}, position});
}

void StemmedCup::initOverflow(float sourceArea, float duration) {
    overflow_ = planOverflow(sourceArea, duration);
    const float outer = width_ + 10;
    const float rim = height_ + cupHeight_;
    // The stencil's vertical scale and the layer's height both follow overflowDropMax instead of
    // the glass height, so the spill can be longer than the bowl is tall. A width of 170 makes
    // outer 180 and the horizontal scale 1.
    const cups::SpillLayout layout{
        .stencilScale = {outer / 180, overflow_.overflowDropMax / 400},
        .stencilPosition = {7, rim + 5},
        .layerSize = {outer, overflow_.overflowDropMax},
        .layerPosition = {7, -5},
        .silhouette = spillSilhouette(),
        .bulgeScaleX = outer / 180,
        .bigBulgePosition = {5, rim + 3},
        .smallBulgePosition = {5, rim + smallBulgeLift()},
    };
    // A failed build is logged and nothing more, so the pour goes on.
    if (!glass_.spill.build(this, layout, overflow_.spillPicture, drinkColor())) {
        engine::log("StemmedCup: the spill pictures are missing");
    }
}

void StemmedCup::reset() {
    glass_.drinkLayer->setPosition(drinkLayerX_, -1 - height_);
}

// Claims the touch while touches are enabled, but begins no hold in touchFill_.
bool StemmedCup::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return touchFill_.enabled();
}

// Takes the total poured so far and not the amount since the last tick, so each frame stands on
// its own.
void StemmedCup::fillBySwap(float area, float time) {
    const cups::FillFrame frame = fillFrame(area, time);
    glass_.spill.show(frame.spill);
    glass_.drinkLayer->setPositionY(frame.drinkLayerY);
    retireSuccessHintAt(frame.level);
}

SwapResult StemmedCup::computeResult(float area) {
    // The level and the lines are both measured from the stem's top, so cupHeight_ is not added.
    return computeResultByHeight(resultLevel(area));
}

void StemmedCup::hideRedLine() {
    hideLinesByName();
}
