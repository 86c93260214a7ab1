// Layer bases of every screen: back-key routing, the input block, and whole-screen layers.
#pragma once

#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"

namespace zubrel {

// A screen or panel that lets touches through to its own buttons. Its back-key handler runs
// only while no high-level cover is up.
class BaseLayer : public engine::Layer {
  public:
    static BaseLayer* create() { return engine::create<BaseLayer>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Back-key releases go to onAndroidBack unless a high-level cover is up.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // What the layer does when the back key reaches it; overrides call this first.
    virtual void onAndroidBack();

    // Claims every touch for this layer and everything under it until unblockInput.
    void blockInput();
    void unblockInput();

    // The keyboard level this layer raised the game state to.
    int getKeyboardLevel() const { return keyboardLevel_; }

  protected:
    // Registers the back-key listener and, unless told otherwise, raises the keyboard level
    // (shared with covers).
    void enableBackKey(bool raiseLevel = true);

  private:
    int keyboardLevel_ = 0;
    engine::Node* blockNode_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> blockListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

// A layer that is, or stands in for, a whole screen.
class SceneLayer : public BaseLayer {
  public:
    static SceneLayer* create() { return engine::create<SceneLayer>(); }
};

}  // namespace zubrel
