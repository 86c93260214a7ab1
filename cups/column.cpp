/*
 * Plays a stream sprite through three stages: a start, a looped flow and an end that hides it.
 * Each stage looks up its animation by name in the shared cache and builds it only when absent. A
 * filling call stores the stream's length, which the plain end needs to work out its move, so
 * filling comes first. When frames are missing, the scaling, moving, hiding and returned durations
 * still apply.
 */
#include "cups/column.h"

#include <vector>

#include "cups/column_motion.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/sprites/animate.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite_frame_cache.h"

namespace zubrel {

namespace {

// A named animation from the cache, built from the stream frames on first use; null (logged)
// when a frame is missing.
engine::Animate* animation(const char* name, std::initializer_list<const char*> frames,
                           float delay) {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    engine::Animation* cached = cache->getAnimation(name);
    if (!cached) {
        std::vector<engine::SpriteFrame*> list;
        for (const char* frame : frames) {
            engine::SpriteFrame* found =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
            if (!found) {
                engine::log("Column: missing frame %s", frame);
                // Nothing has been cached yet, so the next call looks for the frames again.
                return nullptr;
            }
            list.push_back(found);
        }
        cached = engine::Animation::createWithSpriteFrames(list, delay);
        if (!cached) {
            return nullptr;
        }
        cache->addAnimation(cached, name);
    }
    return engine::Animate::create(cached);
}

engine::Animate* startAnimation() {
    return animation("column_start", {"column_0.png", "column_1.png", "column_2.png"}, 0.06F);
}

engine::Animate* fillingAnimation() {
    return animation("column_filling", {"column_3.png", "column_4.png", "column_5.png"}, 0.1F);
}

engine::Animate* endAnimation() {
    return animation("column_end", {"column_6.png", "column_7.png"}, 0.1F);
}

}  // namespace

Column* Column::create(engine::Color4B color) {
    return engine::create<Column>(color);
}

bool Column::init(engine::Color4B color) {
    stream_ = engine::Sprite::createWithSpriteFrameName("column_0.png");
    if (!stream_ || !engine::Node::init()) {
        return false;
    }
    color_ = color;
    // The anchor is the middle of the top edge, so the position is the stream's top and a larger y
    // scale lengthens it downwards.
    stream_->setAnchorPoint({0.5F, 1});
    stream_->setColor({color.r, color.g, color.b});
    stream_->setOpacity(color.a);
    addChild(stream_);
    return true;
}

void Column::restart() {
    // This also cancels an end still in progress, whose final Hide would otherwise blank the
    // stream that is about to play.
    stream_->stopAllActions();
    stream_->setVisible(true);
}

void Column::standBy() {
    stream_->stopAllActions();
    stream_->setVisible(false);
}

float Column::playAnimStart() {
    restart();
    stream_->setPosition(0, 0);
    // An earlier filling call may have left the sprite stretched.
    stream_->setScaleY(1);
    if (engine::Animate* start = startAnimation()) {
        stream_->runAction(start);
    }
    return cups::kColumnAnimSeconds;
}

void Column::playAnimFilling(float length) {
    playCupTriangleGobletAnimFilling(length, 0);
}

float Column::playAnimEnd(float surface) {
    restart();
    stream_->setPosition(0, 0);
    // A stream 600 long over a surface at 200 moves to 145 - 600 + 200 = -255; one 300 long stays
    // at 0. The y scale from the filling call is kept.
    return playEnd(cups::columnEndY(length_, surface));
}

float Column::playCupTriangleGobletAnimStart() {
    return playAnimStart();
}

void Column::playCupTriangleGobletAnimFilling(float length, float y) {
    restart();
    stream_->setPosition(0, y);
    stream_->setScaleY(cups::columnScaleY(length));
    if (engine::Animate* filling = fillingAnimation()) {
        stream_->runAction(engine::RepeatForever::create(filling));
    }
    length_ = length;
}

float Column::playCupTriangleGobletAnimEnd(float y) {
    restart();
    stream_->setPosition(0, y);
    // The stream already stands at y, so the move changes nothing and only times the hiding.
    return playEnd(y);
}

float Column::playEnd(float y) {
    engine::Animate* end = endAnimation();
    engine::MoveTo* move =
        engine::MoveTo::create(cups::kColumnAnimSeconds, {stream_->getPositionX(), y});
    if (end) {
        // Frames and move run side by side, and the stream is hidden once both have finished.
        stream_->runAction(
            engine::Sequence::create({engine::Spawn::create({end, move}), engine::Hide::create()}));
    } else {
        stream_->runAction(engine::Sequence::create({move, engine::Hide::create()}));
    }
    return cups::kColumnAnimSeconds;
}

}  // namespace zubrel
