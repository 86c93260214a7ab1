/*
 * Provides the modal counterpart of the ordinary layer base: touches are captured from init
 * onwards, while the back key is connected only after the entry transition. Back releases are
 * checked against the shared cover state before onAndroidBack lowers the keyboard level that
 * enableBackKey raised.
 */
#include "app/base_touch_layer.h"

#include "app/back_key.h"
#include "app/swallow_touches.h"
#include "content/game_state/game_state.h"
#include "engine/director/director.h"

namespace zubrel {

bool BaseTouchLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    swallowTouches(this, this);
    return true;
}

void BaseTouchLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    enableBackKey();
}

void BaseTouchLayer::enableBackKey(bool raiseLevel) {
    if (raiseLevel) {
        keyboardLevel_ = zubrel::raiseKeyboardLevel();
    }
    // The previous listener is passed in to be removed, so entering the stage again does not make
    // one release fire twice.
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

// Claiming the touch makes its later move and end events belong to this layer; an override
// returning false would give that up.
bool BaseTouchLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
void BaseTouchLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void BaseTouchLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void BaseTouchLayer::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

}  // namespace zubrel
