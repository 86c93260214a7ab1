// A frame animation: sprite frames shown one after another, a fixed delay each.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/sprites/sprite_frame.h"

namespace engine {

// The frames and their timing; played on a sprite by Animate.
class Animation : public Ref {
  public:
    // Null (logged) when the list is empty, holds a null frame or the delay is negative.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    // Seconds of one play: frames x delay x loops.
    float getDuration() const;
    // When on, the sprite gets back the frame it showed before, each time a play ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
