#include "app/base_touch_layer.h"

#include "app/back_key.h"
#include "content/game_state/game_state.h"
#include "engine/director/director.h"

namespace zubrel {

bool BaseTouchLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void BaseTouchLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    enableBackKey();
}

void BaseTouchLayer::enableBackKey() {
    keyboardLevel_ = raiseKeyboardLevel();
    keyListener_ = registerKeyReleased(
        this, keyListener_.get(),
        [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
}

void BaseTouchLayer::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key == engine::KeyCode::Back && !GameState::getInstance()->getHighLevelCoverState()) {
        onAndroidBack();
    }
}

void BaseTouchLayer::onAndroidBack() {
    lowerKeyboardLevel();
}

bool BaseTouchLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
void BaseTouchLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void BaseTouchLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void BaseTouchLayer::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

}  // namespace zubrel
