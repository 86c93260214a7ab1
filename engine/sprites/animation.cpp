/*
 * Checks and stores the frames, delay and loop count of a frame animation; one that passes has at
 * least one frame and plays at least once.
 */
#include "engine/sprites/animation.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return engine::create<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    if (frames.empty() || delayPerUnit < 0 ||
        std::find(frames.begin(), frames.end(), nullptr) != frames.end()) {
        log("Animation: needs frames (%zu given, none null) and a delay >= 0 (%g)", frames.size(),
            delayPerUnit);
        return false;
    }
    frames_.assign(frames.begin(), frames.end());
    delay_ = delayPerUnit;
    // Zero loops count as one, so 3 frames at 0.5 seconds last 1.5 seconds instead of 0.
    loops_ = std::max(1U, loops);
    return true;
}

float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

}  // namespace engine
