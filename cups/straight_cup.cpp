/*
 * Carries the rectangle and trapezoid glasses through one template. Either initialiser settles the
 * height, and finishBuild then makes geometry_ and the capacity before drink and outline are
 * built. Overflow, fill and result calls go to geometry_, so they need a finished init, and
 * fillBySwap also reads the plan that initOverflow stores in overflow_.
 */
#include "cups/straight_cup.h"

#include "cups/cup_lines.h"
#include "cups/glass_parts.h"
#include "cups/rectangle_geometry.h"
#include "cups/trapezoid_geometry.h"
#include "engine/base/log.h"

template <typename Geometry>
bool StraightCup<Geometry>::init(int width, int height, zubrel::Drink* drink, bool hasLines,
                                 bool easyLines, bool skipHint, int cupType) {
    if (!Cup::init(width, height, drink, hasLines, easyLines, skipHint)) {
        return false;
    }
    cupType_ = cupType;
    // The barrier comes before the lines because computeLinesPos passes it on to
    // drawStraightLines.
    if (cupType_ == cups::kCupTypeBarrier) {
        initBarrier();
        if (!barrierSprite_) {
            return false;
        }
    }
    if (hasLines_) {
        computeLinesPos(easyLines);
        if (!addSuccessHint(skipHint)) {
            return false;
        }
        // Changed only after computeLinesPos has used the full height; finishBuild then builds for
        // the rim line.
        height_ = rimLine_;
    }
    return finishBuild();
}

template <typename Geometry>
bool StraightCup<Geometry>::init(int width, int height, zubrel::Drink* drink, int redLine,
                                 bool skipHint) {
    if (!Cup::init(width, height, drink, redLine, skipHint)) {
        return false;
    }
    return addSuccessHint(skipHint) && finishBuild();
}

template <typename Geometry>
bool StraightCup<Geometry>::finishBuild() {
    // TrapezoidGeometry keeps its own copy of the height, so changing height_ after this would not
    // move its levels.
    geometry_.emplace(width_, height_, barrier_);
    setAreaTotalMax(geometry_->areaTotalMax());
    return initDrink() && initOutline();
}

template <typename Geometry>
void StraightCup<Geometry>::computeLinesPos(bool easyLines) {
    const cups::CupLines lines =
        cups::drawStraightLines(height_, easyLines, barrier_ ? &*barrier_ : nullptr);
    rimLine_ = lines.rimLine;
    redLine_ = lines.redLine;
}

template <typename Geometry>
void StraightCup<Geometry>::initBarrier() {
    barrier_ = cups::drawBarrier(width_);
    // barrier_ stays set even when the sprite is missing, so init tests the sprite to detect
    // failure.
    barrierSprite_ = cups::barrierSprite(*barrier_, width_);
    if (barrierSprite_) {
        addChild(barrierSprite_);
    }
}

template <typename Geometry>
void StraightCup<Geometry>::initOverflow(float sourceArea, float duration) {
    overflow_ = geometry_->initOverflow(sourceArea, duration);
    const float right = rimOverhang();
    // The overhang counts once for each side: a width of 160 with an overhang of 10 gives 180, a
    // horizontal scale of 1.
    const float outer = width_ + 2 * right;
    const cups::SpillLayout layout{
        .stencilScale = {outer / 180, (height_ + 10) / 400},
        .stencilPosition = {right, height_ + 5},
        .layerSize = {outer, height_ + 10},
        .layerPosition = {right, -5},
        .silhouette = spillSilhouette(),
        .bulgeScaleX = outer / 180,
        .bigBulgePosition = {right, height_ + 3},
        .smallBulgePosition = {right, height_ + 3},
    };
    if (!glass_.spill.build(this, layout, overflow_.spillPicture, drinkColor())) {
        engine::log("StraightCup: the spill pictures are missing");
    }
}

template <typename Geometry>
void StraightCup<Geometry>::fillBySwap(float area, float time) {
    const cups::FillFrame frame = geometry_->fillBySwap(area, time, overflow_);
    glass_.spill.show(frame.spill);
    glass_.drinkLayer->setPositionY(frame.drinkLayerY);
    retireSuccessHintAt(frame.level);
}

template <typename Geometry>
SwapResult StraightCup<Geometry>::computeResult(float area) {
    // The verdict needs a level that can pass the rim. The trapezoid's drawn level stops there,
    // which would make a spilled pour look perfect.
    return computeResultByHeight(geometry_->computeResultLevel(area));
}

template <typename Geometry>
void StraightCup<Geometry>::hideRedLine() {
    hideLinesByName();
}

// The member definitions live in this source file, so each further geometry type needs its own
// line here to link.
template class StraightCup<cups::RectangleGeometry>;
template class StraightCup<cups::TrapezoidGeometry>;
