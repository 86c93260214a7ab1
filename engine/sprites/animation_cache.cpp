/*
 * Keeps animations in a map by name, in the instance that ProcessState hands out.
 */
#include "engine/sprites/animation_cache.h"

#include "engine/app/process_state.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    return ProcessState::getInstance()->animations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation is ignored and leaves an entry already under the name in place; removing
    // one takes removeAnimation.
    if (animation) {
        animations_[name] = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
