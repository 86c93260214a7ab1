// The fill by touch of the source cup: hold, tick, release.
#include "cups/cup_rectangle.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"

namespace {

// schedule and unschedule have to use this same key, or endTouch would leave the tick running.
constexpr const char* kFillTickKey = "fillByTouch";
constexpr const char* kWaterSound = "audio/water.mp3";

}  // namespace

// The default speed is set last and replaces an earlier one, so setFillSpeedBySuccessCount takes
// effect only when called after this.
void CupRectangle::startTouch() {
    touchFill_.setEnabled(true);
    prepareTouch();
    touchFill_.setFillSpeed(cups::defaultFillSpeed(width_, height_));
}

void CupRectangle::setFillSpeedBySuccessCount(int successCount) {
    touchFill_.setFillSpeed(cups::fillSpeedBySuccessCount(width_, height_, successCount));
}

// Calling this again while a listener is registered does nothing, so one touch cannot start two
// fills. The listener is attached to glass_.container, so initOutline must have run.
void CupRectangle::prepareTouch() {
    if (touchListener_) {
        return;
    }
    // No hit test: a touch anywhere on the screen fills the cup.
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, glass_.container);
    touchListener_ = listener;
}

void CupRectangle::stopTouch() {
    if (touchListener_) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(
            touchListener_.get());
        // Clearing the pointer lets a later prepareTouch register a new listener.
        touchListener_ = nullptr;
    }
}

bool CupRectangle::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (!touchFill_.enabled()) {
        // Refusing the touch here means that its move and release are not delivered either.
        return false;
    }
    // Straight to the player: the game's sound switch mutes it by volume.
    engine::audio().playEffect(kWaterSound, true, 1.0F, 0.0F, 1.0F);
    if (delegate_) {
        delegate_->onTouchCupStarted();
    }
    // The hold is started before the tick is scheduled, so the first tick already has a start time
    // to measure from.
    touchFill_.touchBegan(engine::clock().wallTime());
    schedule([this](float dt) { fillByTouch(dt); }, kFillTickKey, cups::kFillTickSeconds);
    return true;
}

void CupRectangle::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void CupRectangle::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    endTouch();
}

void CupRectangle::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

// The tick's dt is ignored: the fill is worked out from wall time, so a late tick does not slow
// the rise of the drink.
void CupRectangle::fillByTouch(float /*dt*/) {
    const cups::TouchFill::Tick tick = touchFill_.tick(engine::clock().wallTime());
    if (tick.fillStarted && delegate_) {
        delegate_->onFillCupStarted();
    }
    if (tick.filling) {
        areaTotal_ = touchFill_.areaTotal();
        glass_.drinkLayer->setPositionY(geometry_->drinkLayerYForArea(areaTotal_));
    }
    if (tick.end.kind != cups::TouchFill::EndKind::Ignored) {
        // A full cup ends the touch itself; the release that follows is ignored.
        fillEnd_ = tick.end;
        endTouch();
    }
}

// Reached from a release, a cancelled touch or a tick that found the cup full. While the hold
// lasts, touchFill_ decides how it ended; after a full cup, the result that the tick left in
// fillEnd_ is used instead.
void CupRectangle::endTouch() {
    const engine::WallTime now = engine::clock().wallTime();
    if (touchFill_.holding()) {
        fillEnd_ = touchFill_.touchEnded(now);
    }
    if (fillEnd_.kind == cups::TouchFill::EndKind::Ignored) {
        return;
    }
    // This stops every playing effect, not only the water sound.
    engine::audio().stopAllEffects();
    touchEnd_ = now;
    unschedule(kFillTickKey);
    if (fillEnd_.kind == cups::TouchFill::EndKind::Finished) {
        endFillByTouch();
        return;
    }
    fillEnd_ = {};
    if (delegate_) {
        delegate_->onFillCupCancelled();
    }
}

void CupRectangle::endFillByTouch() {
    // The result is copied and cleared before the delegate is called, so calling this again does
    // not report the same fill twice.
    const cups::TouchFill::End end = fillEnd_;
    fillEnd_ = {};
    if (end.kind != cups::TouchFill::EndKind::Finished) {
        return;
    }
    // The area at the end of the touch can differ from the last tick's, so the total is stored and
    // the surface placed once more before the delegate hears of it.
    areaTotal_ = end.area;
    areaRemain_ = areaTotal_;
    glass_.drinkLayer->setPositionY(geometry_->drinkLayerYForArea(areaTotal_));
    if (delegate_) {
        delegate_->onFillCupFinished(areaTotal_, end.seconds, this);
    }
}
