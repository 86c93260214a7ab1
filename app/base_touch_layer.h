// The base of modal dialogs and pop-ups: it claims and swallows every touch that reaches it.
#pragma once

#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"

namespace zubrel {

// A modal layer: nothing beneath it sees a touch while it is on stage.
class BaseTouchLayer : public engine::Layer {
  public:
    static BaseTouchLayer* create() { return engine::create<BaseTouchLayer>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Back-key releases go to onAndroidBack unless a high-level cover is up.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // What the layer does when the back key reaches it; overrides call this first.
    virtual void onAndroidBack();

    // The layer's own touch callbacks; began claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    int getKeyboardLevel() const { return keyboardLevel_; }

  protected:
    // Registers the back-key listener and, unless told otherwise, raises the keyboard level
    // (shared with covers).
    void enableBackKey(bool raiseLevel = true);

  private:
    int keyboardLevel_ = 0;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace zubrel
