/*
 * Plays an animation by turning the action's progress into a frame index. Starting remembers the
 * sprite and its current frame, updates swap frames, and stopping hands the old frame back if
 * asked and then lets go of both.
 */
#include "engine/sprites/animate.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/sprites/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return engine::create<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // Matches no index, so the first update sets a frame.
    shown_ = -1;
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setSpriteFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_) {
        return;
    }
    const auto& frames = animation_->getFrames();
    const int count = static_cast<int>(frames.size());
    const int total = count * static_cast<int>(animation_->getLoops());
    // With 4 frames and 2 loops total is 8: t = 0.6 gives step 4, frame 0 again. The clamp keeps t
    // = 1 on step 7, the last frame.
    const int step = std::clamp(static_cast<int>(t * static_cast<float>(total)), 0, total - 1);
    const int index = step % count;
    if (index != shown_) {
        sprite_->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
        shown_ = index;
    }
}

}  // namespace engine
