/*
 * Interpolates a node's position, scale, rotation or opacity over a duration. init() stores the
 * requested end or change, startWithTarget() reads the node's current value as the starting point,
 * and update() sets start plus change times t. Values are worked out from the start rather than
 * added up frame by frame, so uneven or skipped updates leave no drift.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return engine::create<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(Vec2{start_.x + delta_.x * t, start_.y + delta_.y * t});
    }
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return engine::create<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    // The displacement depends on where the target is at the start, so a zero one holds its place
    // until then.
    return MoveBy::init(duration, Vec2{});
}

void MoveTo::startWithTarget(Node* target) {
    const Vec2 from = target->getPosition();
    // Worked out at every start, so a second run from elsewhere still ends at end_. From x = 30 to
    // an end of 100 the displacement is 70.
    MoveBy::init(getDuration(), Vec2{end_.x - from.x, end_.y - from.y});
    MoveBy::startWithTarget(target);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return engine::create<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return engine::create<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Bypasses ScaleTo's version, whose deltas treat endX_ and endY_ as final scales.
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_/endY_ hold the factors here.
    deltaX_ = startX_ * endX_ - startX_;
    // A start of 2 with a factor of 1.5 gives a delta of 1, so the scale ends at 3.
    deltaY_ = startY_ * endY_ - startY_;
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return engine::create<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(start_ + delta_ * t);
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    // The inherited init() sets only delta_, so the angle goes into end_ afterwards and
    // startWithTarget() works out the real delta_.
    auto* action = engine::create<RotateTo>(duration, 0.0F);
    if (action) {
        action->end_ = degrees;
    }
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped from the start: a node at 725 carries on from 5, which looks the
    // same.
    start_ = std::fmod(target->getRotation(), 360.0F);
    float diff = std::fmod(end_, 360.0F) - start_;
    // From 350 to 10 the difference is -340; adding 360 makes it 20, a short turn across zero.
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    delta_ = diff;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return engine::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // Interpolates in float and rounds to the nearest step: halfway from 0 to 255 is 127.5,
        // which becomes 128, where a plain cast would cut it to 127.
        const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
        target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
    }
}

// Only the end value is fixed; the fade starts from the node's present opacity, not from 0.
FadeIn* FadeIn::create(float duration) {
    return engine::create<FadeIn>(duration, uint8_t{255});
}

FadeOut* FadeOut::create(float duration) {
    return engine::create<FadeOut>(duration, uint8_t{0});
}

DelayTime* DelayTime::create(float duration) {
    return engine::create<DelayTime>(duration);
}

}  // namespace engine
