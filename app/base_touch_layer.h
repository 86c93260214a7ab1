// The base of modal dialogs and pop-ups: it claims and swallows every touch that reaches it.
#pragma once

#include "engine/director/director.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"

namespace zubrel {

// Puts on `node` a swallowing single-touch listener that hands every phase to the touch
// callbacks of `layer` (onTouchBegan decides whether the touch is claimed); returns it.
template <typename TouchLayer>
engine::EventListenerTouchOneByOne* addSwallowingTouchListener(engine::Node* node,
                                                               TouchLayer* layer);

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
    // Registers the back-key listener and raises the keyboard level (shared with covers).
    void enableBackKey();

  private:
    int keyboardLevel_ = 0;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

template <typename TouchLayer>
engine::EventListenerTouchOneByOne* addSwallowingTouchListener(engine::Node* node,
                                                               TouchLayer* layer) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event* e) {
        return layer->onTouchBegan(t, e);
    };
    listener->onTouchMoved = [layer](engine::Touch* t, engine::Event* e) {
        layer->onTouchMoved(t, e);
    };
    listener->onTouchEnded = [layer](engine::Touch* t, engine::Event* e) {
        layer->onTouchEnded(t, e);
    };
    listener->onTouchCancelled = [layer](engine::Touch* t, engine::Event* e) {
        layer->onTouchCancelled(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, node);
    return listener;
}

}  // namespace zubrel
