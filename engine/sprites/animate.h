// The action that plays a frame animation on a sprite.
#pragma once

#include "engine/actions/action.h"
#include "engine/sprites/animation.h"

namespace engine {

class Sprite;

// Swaps the target sprite's frame as time passes: frame i from i x delay on. When the
// animation asks for it, stopping (the end of each cycle under a repeat) restores the frame
// the sprite showed when the play began. A target that is not a sprite is left alone.
class Animate : public ActionInterval {
  public:
    // Null (logged) for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
