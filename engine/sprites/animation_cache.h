// The process-wide table of frame animations by name.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/sprites/animation.h"

namespace engine {

class ProcessState;

// Animations built once and reused by name. Main thread only.
class AnimationCache {
  public:
    static AnimationCache* getInstance();

    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Adds or replaces the animation under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation, or null when none has the name (callers build it on first use).
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

  private:
    friend class engine::ProcessState;
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>, std::less<>> animations_;
};

}  // namespace engine
