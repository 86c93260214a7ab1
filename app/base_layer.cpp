/*
 * Gives screens a back-key path and a touch block that can be switched on and off. Once its entry
 * has finished, the layer raises the shared keyboard level and listens for key releases; a Back
 * release that passes the cover check reaches onAndroidBack, which lowers the level again. The
 * touch block is independent of this and hangs on a child node of its own.
 */
#include "app/base_layer.h"

#include "app/back_key.h"
#include "content/game_state/game_state.h"
#include "engine/base/log.h"
#include "engine/director/director.h"

namespace zubrel {

bool BaseLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    blockNode_ = engine::Node::create();
    // The high z-order keeps this node in front of the layer's ordinary children, so a listener
    // attached to it gets touches before theirs.
    addChild(blockNode_, 1000);
    return true;
}

void BaseLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    enableBackKey();
}

void BaseLayer::enableBackKey(bool raiseLevel) {
    if (raiseLevel) {
        keyboardLevel_ = zubrel::raiseKeyboardLevel();
    }
    keyListener_ = registerKeyReleased(
        this, keyListener_.get(),
        [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
}

void BaseLayer::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    const bool covered = GameState::getInstance()->getHighLevelCoverState();
    engine::log("BaseLayer::getHighLevelCoverState=%d", covered ? 1 : 0);
    if (!covered) {
        onAndroidBack();
    }
}

// Undoes the raise made in enableBackKey, which is why overrides have to call it.
void BaseLayer::onAndroidBack() {
    lowerKeyboardLevel();
}

void BaseLayer::blockInput() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further back.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, blockNode_);
    blockListener_ = listener;
}

void BaseLayer::unblockInput() {
    // Without an active block this does nothing, so an extra call is harmless.
    if (!blockListener_) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(blockListener_.get());
    blockListener_.reset();
}

}  // namespace zubrel
